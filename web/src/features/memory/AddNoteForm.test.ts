import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it, vi } from "vitest";
import { show } from "../../ui/testing/page";
import { AddNoteForm } from "./AddNoteForm";

it("takes 600 characters, an emoji counting as one, and counts them so", async () => {
  show(AddNoteForm, { place: { scope: "global", root: "" }, onChange: vi.fn() });
  await userEvent.click(screen.getByLabelText(/^Write something/));
  await userEvent.paste("😀".repeat(599));
  await userEvent.paste("ab");
  await userEvent.keyboard("c");
  expect(screen.getByLabelText<HTMLTextAreaElement>(/^Write something/).value).toBe(`${"😀".repeat(599)}a`);
  expect(document.querySelector(".memory-count")?.textContent).toBe("600 / 600");
});
