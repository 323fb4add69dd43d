import { act, fireEvent, renderHook, screen } from "@testing-library/react";
import { createElement as h } from "react";
import { afterEach, expect, it, vi } from "vitest";
import { installFakeBridge } from "../backend/testing/fakeBridge";
import { DragRegion } from "./DragRegion";
import { ErrorBoundary } from "./ErrorBoundary";
import { FileBadge } from "./FileBadge";
import { expectPageError } from "./testing/pageTestSetup";
import { renderInEnglish } from "./testing/render";
import { useCopy } from "./useCopy";
import { useTwoClickConfirm } from "./useTwoClickConfirm";
import { WindowControls } from "./WindowControls";

const pass = (milliseconds: number) => act(() => vi.advanceTimersByTimeAsync(milliseconds));

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

it.each([
  ["md", "M↓", "md"],
  ["txt", "TXT", "md"],
  ["tsx", "TSX", "code"],
  ["json", "JSO", "generic"],
  ["markdown", "MAR", "generic"],
  ["", "DOC", "generic"],
])("badges the extension '%s'", (extension, text, style) => {
  const { container } = renderInEnglish(h(FileBadge, { extension }));
  expect(container.querySelector(`.file-badge-${style}`)?.textContent).toBe(text);
});

it("confirms only a second click on the same id within its time", async () => {
  vi.useFakeTimers();
  const { result } = renderHook(useTwoClickConfirm);
  const answers: boolean[] = [];
  for (const [id, pause] of [
    ["a", 3000],
    ["b", 3499],
    ["b", 0],
    ["b", 3500],
    ["b", 0],
  ] as const) {
    act(() => void answers.push(result.current.arm(id)));
    await pass(pause);
  }
  expect(answers).toEqual([false, false, true, false, false]);
});

it("confirms a copy for 1,600 ms from the last success, and never a failure", async () => {
  vi.useFakeTimers();
  const writeText = vi.fn().mockRejectedValueOnce(new Error("refused"));
  vi.stubGlobal("navigator", { clipboard: { writeText } });
  const { result } = renderHook(useCopy);
  const seen: boolean[] = [];
  for (const pause of [0, 1000, 1599, 1600]) {
    await act(() => result.current.copy("text"));
    await pass(pause);
    seen.push(result.current.copied);
  }
  expect(seen).toEqual([false, true, true, false]);
});

function Fragile({ isBroken }: { isBroken: () => boolean }) {
  if (isBroken()) throw new Error("boom");
  return "mended";
}

it("confines a failing component, and tries it again on request or for new content", () => {
  expectPageError(Error, "boom", 2);
  let broken = true;
  const page = (resetKey: number) =>
    h("div", null, "beside ", h(ErrorBoundary, { resetKey }, h(Fragile, { isBroken: () => broken })));
  const { container, rerender } = renderInEnglish(page(1));
  expect(container.textContent).toBe("beside Something went wrong: boomTry again");
  broken = false;
  fireEvent.click(screen.getByText("Try again"));
  expect(container.textContent).toBe("beside mended");
  broken = true;
  rerender(page(1));
  screen.getByRole("alert");
  broken = false;
  rerender(page(2));
  expect(container.textContent).toBe("beside mended");
});

it("moves and maximises the window from a region's surface only, and follows the window's state", async () => {
  let maximized = false;
  const bridge = installFakeBridge({ window_is_maximized: () => maximized });
  renderInEnglish(h(DragRegion, null, h("span", null, "title"), h(WindowControls)));
  const calls = () => [bridge.argsOf("window_drag").length, bridge.argsOf("window_toggle_maximize").length];
  const icon = screen.getByLabelText("Minimize").children[0] ?? document.body;
  fireEvent.mouseDown(icon, { detail: 1 });
  fireEvent.doubleClick(icon);
  fireEvent.mouseDown(screen.getByText("title"), { detail: 1, button: 1 });
  fireEvent.mouseDown(screen.getByText("title"), { detail: 2 });
  expect(calls()).toEqual([0, 0]);
  fireEvent.mouseDown(screen.getByText("title"), { detail: 1 });
  fireEvent.doubleClick(screen.getByText("title"));
  expect(calls()).toEqual([1, 1]);
  maximized = true;
  fireEvent.resize(window);
  await screen.findByLabelText("Restore");
});
