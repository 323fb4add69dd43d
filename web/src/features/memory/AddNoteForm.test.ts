import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement } from "react";
import { expect, it, vi } from "vitest";
import { show } from "../../ui/testing/page";
import { AddNoteForm } from "./AddNoteForm";
import { useNoteDrafts } from "./noteDrafts";

const GLOBAL = { scope: "global", root: "" } as const;

/** The form as the memory page holds it, with its draft kept outside. */
function HeldForm() {
  const drafts = useNoteDrafts();
  return createElement(AddNoteForm, {
    place: GLOBAL,
    draft: drafts.draftOf(GLOBAL),
    onDraft: (change) => drafts.changeDraft(GLOBAL, change),
    onChange: vi.fn(),
  });
}

it("takes 600 characters, an emoji counting as one, and counts them so", async () => {
  show(HeldForm, {});
  await userEvent.click(screen.getByLabelText(/^Write something/));
  await userEvent.paste("😀".repeat(599));
  await userEvent.paste("ab");
  await userEvent.keyboard("c");
  expect(screen.getByLabelText<HTMLTextAreaElement>(/^Write something/).value).toBe(`${"😀".repeat(599)}a`);
  expect(document.querySelector(".memory-count")?.textContent).toBe("600 / 600");
});
