import { act, render, screen } from "@testing-library/react";
import { createElement } from "react";
import { expect, it, vi } from "vitest";
import { installFakeBridge } from "../backend/testing/fakeBridge";
import { expectPageError } from "../ui/testing/pageTestSetup";
import { AppRoot } from "./AppRoot";

vi.mock("./areas/TopBarArea", () => ({
  TopBarArea() {
    throw new Error("a fault in one area");
  },
}));

it("keeps the window buttons and the other areas when one area throws", async () => {
  installFakeBridge();
  expectPageError(Error, "a fault in one area");
  await act(async () => render(createElement(AppRoot)));
  expect(screen.getAllByRole("alert").map(({ textContent }) => textContent)).toContainEqual(
    expect.stringContaining("a fault in one area"),
  );
  for (const name of ["Minimize", "New Task"]) expect(screen.getAllByRole("button", { name })).not.toEqual([]);
});
