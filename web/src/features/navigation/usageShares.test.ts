import { expect, it } from "vitest";
import { usageShares } from "./usageShares";

it.each([
  [0, 0, { left: 0, used: 0 }],
  [5, 0, { left: 100, used: 0 }],
  [1, 2, { left: 33, used: 67 }],
  [-1, 3, { left: 0, used: 100 }],
  [2, -2, { left: 100, used: 0 }],
])("shares a balance of %d and %d spent", (balance_micros, spent_this_month_micros, shares) => {
  expect(usageShares({ balance_micros, spent_this_month_micros })).toEqual(shares);
});
