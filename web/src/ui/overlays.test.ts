import { fireEvent, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement as h, useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { ContextMenu } from "./ContextMenu";
import { Modal } from "./Modal";
import { renderInEnglish } from "./testing/render";

const button = (label: string, attributes?: object) => h("button", { type: "button", ...attributes }, label);
const focused = () => document.activeElement?.textContent;

/** A button that opens a dialog, in which a button opens a menu. */
function Layers({ busy = false, chosen = (_label: string) => {} }) {
  const [depth, setDepth] = useState(0);
  const items = ["one", "two", "stay"].map((label) => ({
    label,
    keepOpen: label === "stay",
    onSelect: () => chosen(label),
  }));
  return h(
    "div",
    null,
    button("open", { onClick: () => setDepth(1) }),
    depth > 0 &&
      h(
        Modal,
        { label: "dialog", busy, onClose: () => setDepth(0) },
        button("first"),
        button("menu", { "data-autofocus": true, onClick: () => setDepth(2) }),
        button("off", { disabled: true }),
      ),
    depth > 1 && h(ContextMenu, { x: 5000, y: -20, items, onClose: () => setDepth(1) }),
  );
}

async function openLayers(depth: 1 | 2, props: Parameters<typeof Layers>[0] = {}) {
  renderInEnglish(h(Layers, props));
  await userEvent.click(screen.getByText("open"));
  if (depth === 2) await userEvent.keyboard("{Enter}");
}

describe("Modal", () => {
  it("takes the focus and keeps Tab inside", async () => {
    await openLayers(1);
    const visited = [focused()];
    for (const shift of [false, true, true]) {
      await userEvent.tab({ shift });
      visited.push(focused());
    }
    expect(visited).toEqual(["menu", "first", "menu", "first"]);
  });

  it("closes one layer for each Escape, consumes the key and hands the focus back", async () => {
    await openLayers(2);
    expect(fireEvent.keyDown(document.body, { key: "Escape" })).toBe(false);
    expect([screen.queryByRole("menu"), focused()]).toEqual([null, "menu"]);
    await userEvent.keyboard("{Escape}");
    expect([screen.queryByRole("dialog"), focused()]).toEqual([null, "open"]);
    expect(fireEvent.keyDown(document.body, { key: "Escape" })).toBe(true);
  });

  it.each([false, true])("closes on the backdrop unless busy (%s) or the press began inside", async (busy) => {
    await openLayers(1, { busy });
    const dialog = screen.getByRole("dialog");
    const backdrop = dialog.parentElement ?? dialog;
    fireEvent.mouseDown(dialog);
    fireEvent.click(backdrop);
    expect(dialog.isConnected).toBe(true);
    await userEvent.click(backdrop);
    expect(dialog.isConnected).toBe(busy);
  });
});

describe("ContextMenu", () => {
  it("stays inside the window and works by keyboard", async () => {
    const chosen = vi.fn();
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockReturnValue(new DOMRect(0, 0, 200, 100));
    await openLayers(2, { chosen });
    const { style } = screen.getByRole("menu");
    expect([style.left, style.top, focused()]).toEqual([`${innerWidth - 204}px`, "4px", "one"]);
    await userEvent.keyboard("{ArrowUp}{Enter}{ArrowDown}{ArrowDown}{Enter}");
    expect(chosen.mock.calls).toEqual([["stay"], ["two"]]);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it.each(["mousedown", "blur", "resize"])("closes on %s outside it", async (type) => {
    await openLayers(2);
    fireEvent(window, new Event(type));
    expect(screen.queryByRole("menu")).toBeNull();
  });
});
