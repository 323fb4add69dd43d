import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement } from "react";
import { expect, it, vi } from "vitest";
import { SidebarFolders, type SidebarFoldersProps } from "./SidebarFolders";
import { pathOf, sessionsOf, sidebarFoldersProps } from "./testing/sessions";

function show(words: string, initial: Partial<SidebarFoldersProps> = {}) {
  const props = sidebarFoldersProps(sessionsOf(words), initial);
  const { rerender } = render(createElement(SidebarFolders, props));
  const update = (changes: Partial<SidebarFoldersProps>) =>
    rerender(createElement(SidebarFolders, { ...props, ...changes }));
  return { props, update };
}

const titlesIn = (selector: string) =>
  Array.from(document.querySelectorAll(`${selector} .session-title`), (title) => title.textContent).join(" ");

async function chooseFromMenu(title: string, item: string) {
  fireEvent.contextMenu(screen.getByText(title));
  await userEvent.click(screen.getByRole("menuitem", { name: item }));
}

it("shows four trees under the folder, the rest as recent, and archived sessions only under Archived", async () => {
  show("a b<a c d e f x y<x", { archived: new Set([pathOf("x"), pathOf("y")]) });
  expect(titlesIn(".folder-list")).toBe("a b c d e");
  expect(titlesIn(".side-section-spaced")).toBe("f");
  await userEvent.click(screen.getByText("sidebar.archived"));
  expect(titlesIn(".side-section-spaced")).toBe("x y f");
  expect(document.querySelector(".side-section-spaced :is(.is-branch, .session-twist)")).toBeNull();
});

it("unfolds the ancestors of a session that becomes active, but lets the user fold them again", async () => {
  const { update } = show("a b<a c<b");
  const foldRoot = () => userEvent.click(screen.getAllByLabelText("sidebar.hideBranches")[0] as HTMLElement);
  await foldRoot();
  expect(titlesIn(".open")).toBe("a");
  update({ activeSession: pathOf("c") });
  expect(titlesIn(".open")).toBe("a b c");
  await foldRoot();
  update({ activeSession: pathOf("c"), sessions: sessionsOf("a b<a c<b") });
  expect(titlesIn(".open")).toBe("a");
});

it("keeps a left folder's rows out of reach, and expands the new folder", async () => {
  const { update } = show("a");
  await userEvent.click(screen.getByText("app"));
  update({ project: "/work/docs", sessions: sessionsOf("b") });
  expect(titlesIn("[inert]")).toBe("a");
  expect(titlesIn(".open")).toBe("b");
});

it.each([
  ["Enter", " new {Enter}", ["new"]],
  ["leaving the field", "new{Tab}", ["new"]],
  ["Escape", "new{Escape}", []],
  ["the same title", "old{Enter}", []],
  ["blanks", "  {Enter}", []],
])("ends a rename on %s", async (_name, keys, names) => {
  const { props } = show("old");
  await chooseFromMenu("old", "session.rename");
  await userEvent.keyboard(keys);
  expect(screen.queryByRole("textbox")).toBeNull();
  expect(vi.mocked(props.onRenameSession).mock.calls.map(([, name]) => name)).toEqual(names);
  expect(props.onOpenSession).not.toHaveBeenCalled();
});

it("limits a new name to 200 characters, an emoji counting as one", async () => {
  const { props } = show("old");
  await chooseFromMenu("old", "session.rename");
  await userEvent.paste("😀".repeat(150));
  await userEvent.paste("😀".repeat(60));
  await userEvent.keyboard("x{Enter}");
  expect(props.onRenameSession).toHaveBeenCalledExactlyOnceWith(props.sessions[0], "😀".repeat(200));
});

it("goes on with a rename while another session would push its row into the next list", async () => {
  const { props, update } = show("a b c d");
  await chooseFromMenu("d", "session.rename");
  await userEvent.keyboard("ne");
  update({ sessions: sessionsOf("e a b c d") });
  await userEvent.keyboard("w{Enter}");
  expect(props.onRenameSession).toHaveBeenCalledExactlyOnceWith(props.sessions[3], "new");
  expect(titlesIn(".side-section-spaced")).toBe("d");
});

it("deletes on the second click, unless the menu was closed in between", async () => {
  const { props } = show("a");
  await chooseFromMenu("a", "session.delete");
  await userEvent.keyboard("{Escape}");
  await chooseFromMenu("a", "session.delete");
  expect(props.onDeleteSession).not.toHaveBeenCalled();
  await userEvent.click(screen.getByText("session.deleteConfirm"));
  expect(props.onDeleteSession).toHaveBeenCalledExactlyOnceWith(props.sessions[0]);
});

it("shows a long list of older sessions in pieces, the first of them at once", async () => {
  const words = Array.from({ length: 60 }, (_, index) => `s${index}`);
  show(words.join(" "));
  const older = () => titlesIn(".side-section-spaced").split(" ");
  expect(older().slice(0, 20)).toEqual(words.slice(4, 24));
  await waitFor(() => expect(older()).toEqual(words.slice(4)));
});
