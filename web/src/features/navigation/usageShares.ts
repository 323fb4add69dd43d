import type { UsageReport } from "../../backend/account";

type Amounts = Pick<UsageReport, "balance_micros" | "spent_this_month_micros">;

/** What is left and what is used of this month's money, in whole percent from 0 to 100. */
export function usageShares({ balance_micros: balance, spent_this_month_micros: spent }: Amounts) {
  const total = balance + spent;
  if (total <= 0) return { left: balance > 0 ? 100 : 0, used: 0 };
  const share = (amount: number) => Math.max(0, Math.min(100, Math.round((100 * amount) / total)));
  return { left: share(balance), used: share(spent) };
}
