import { fireEvent, render, screen } from "@testing-library/react";
import { createElement, useState } from "react";
import { describe, expect, it } from "vitest";
import { I18nProvider } from "../../i18n/I18nContext";
import { ImageLightbox } from "./ImageLightbox";

function Owner({ names }: { names: string[] }) {
  const images = names.map((name) => ({ name, src: "data:image/png;base64,AAAA" }));
  const [index, setIndex] = useState(0);
  return createElement(ImageLightbox, { images, index, onIndexChange: setIndex, onClose: () => setIndex(-1) });
}

const open = (...names: string[]) =>
  render(createElement(I18nProvider, { lang: "en" }, createElement(Owner, { names })));

/** False when the key was consumed. */
const press = (key: string) => fireEvent.keyDown(document.body, { key });

describe("ImageLightbox", () => {
  it("wraps around, and leaves the toast of a copy behind", async () => {
    open("a", "b", "c");
    fireEvent.click(screen.getByRole("button", { name: "Copy image" }));
    expect((await screen.findByText("Could not copy image")).className).toContain("error");

    press("ArrowLeft");
    expect(screen.getByRole("dialog").textContent).toBe("3 / 3c");
    expect(screen.queryByRole("status")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Next image" }));
    expect(screen.getByRole("dialog").textContent).toBe("1 / 3a");
  });

  it("offers no way to move with one image, and closes from the backdrop alone", () => {
    open("a");
    expect(screen.getByRole("dialog").textContent).toBe("a");
    expect(screen.queryByRole("button", { name: "Next image" })).toBeNull();
    expect(press("ArrowRight")).toBe(true);

    fireEvent.mouseDown(screen.getByRole("img"));
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("keeps its menu inside the window and closes it with the first Escape", () => {
    open("a");
    fireEvent.contextMenu(screen.getByRole("img"), { clientX: 5000, clientY: 5000 });
    expect(screen.getByRole("menu").style).toMatchObject({
      left: `${window.innerWidth - 184}px`,
      top: `${window.innerHeight - 50}px`,
    });

    press("Escape");
    expect(screen.queryByRole("menu")).toBeNull();
    expect(screen.queryByRole("dialog")).not.toBeNull();
    press("Escape");
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
