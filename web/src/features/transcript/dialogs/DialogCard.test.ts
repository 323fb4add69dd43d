import { fireEvent, screen } from "@testing-library/react";
import { userEvent } from "@testing-library/user-event";
import { createElement, useState } from "react";
import { flushSync } from "react-dom";
import { expect, it, vi } from "vitest";
import type { AgentDialog } from "../../../chat/state";
import { PERMISSION, QUESTION } from "../../../chat/testing/builders";
import { renderInEnglish } from "../../../ui/testing/render";
import { DialogCard } from "./DialogCard";

/** Takes each dialog away the moment it is answered. */
function Stack({ dialogs, answered }: { dialogs: AgentDialog[]; answered: (id: string, answer: object) => void }) {
  const [pending, setPending] = useState(dialogs);
  const onAnswer = (id: string, answer: object) => {
    answered(id, answer);
    flushSync(() => setPending((old) => old.filter((dialog) => dialog.id !== id)));
  };
  return pending.map((dialog, n) => createElement(DialogCard, { key: dialog.id, dialog, first: n === 0, onAnswer }));
}

/** The dialogs get the ids "d0" onwards. */
function show(...given: Partial<AgentDialog>[]) {
  const answered = vi.fn();
  const dialogs = given.map((fields, n): AgentDialog => ({ id: `d${n}`, method: "select", title: "Title", ...fields }));
  renderInEnglish(createElement(Stack, { dialogs, answered }));
  return answered;
}

const button = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });
const MANY = { question: { ...QUESTION, multiple: true } };

// A step is a button to press or, after ">", keys to type into the field.
it.each<[Partial<AgentDialog>, string[], object]>([
  [{ permission: PERMISSION }, ["Allow once"], { value: "Once" }],
  [{ permission: PERMISSION }, ["Allow for this session"], { value: "Always" }],
  [{ permission: PERMISSION }, ["Deny"], { value: "No" }],
  [{ question: QUESTION }, [">ignored", "Red"], { value: '{"selected":["Red"]}' }],
  [{ question: QUESTION }, ["> {Enter}", ">Green {Enter}"], { value: '{"selected":[],"custom":"Green"}' }],
  [{ question: QUESTION }, ["Dismiss"], { cancelled: true }],
  [MANY, ["Confirm", "Red", "Blue", "Red", "Red", ">  ", "Confirm"], { value: '{"selected":["Blue","Red"]}' }],
  [MANY, ["Red", ">Green", "Confirm"], { value: '{"selected":["Red"],"custom":"Green"}' }],
  [{ options: ["A", "B"] }, ["B"], { value: "B" }],
  [{ method: "confirm" }, ["No"], { confirmed: false }],
  [{ method: "input" }, ["OK"], { value: "" }],
  [{ method: "input", prefill: " a" }, ["> {Enter}"], { value: " a " }],
  [{ method: "editor", prefill: "a" }, [">{Enter}b", "OK"], { value: "a\nb" }],
])("answers once, and with what the user chose (%#)", async (dialog, steps, answer) => {
  const answered = show(dialog);
  for (const step of steps) {
    await (step.startsWith(">")
      ? userEvent.type(screen.getByRole("textbox"), step.slice(1))
      : userEvent.click(button(step)));
  }
  expect(answered.mock.calls).toEqual([["d0", answer]]);
});

it.each([
  ["dangerous", "This command can be destructive. Run it?", true],
  ["unheard of", "Allow this tool call?", false],
])("words a permission by its reason (%s), and offers no more than the agent does", (why, name, warns) => {
  show({ permission: { ...PERMISSION, why, choices: { once: "Once", deny: "No" } } });
  expect(screen.getByRole("group", { name }).matches(".question-card-warn")).toBe(warns);
  expect(button("Deny").matches(".btn-danger")).toBe(warns);
  expect(screen.getAllByRole("button")).toHaveLength(2);
  expect(screen.getByLabelText("What will run").textContent).toBe("ls -l");
});

it("is not answered by the rest of a double click on the card before it, nor by an input method's Escape", () => {
  const answered = show({ permission: PERMISSION }, { permission: PERMISSION });
  const clickFirst = (detail: number) =>
    fireEvent.click(screen.getAllByText("Allow once")[0] ?? document.body, { detail });
  clickFirst(1);
  clickFirst(2);
  fireEvent.keyDown(document.body, { key: "Escape", keyCode: 229 });
  expect(answered).toHaveBeenCalledTimes(1);
  clickFirst(1);
  expect(answered).toHaveBeenLastCalledWith("d1", { value: "Once" });
});

it.each<[string, () => void, string[]]>([
  ["nothing focused", () => {}, ["d0"]],
  ["the second card focused", () => screen.getByRole("textbox").focus(), ["d1"]],
  [
    "something else focused",
    () => document.body.firstElementChild?.appendChild(document.createElement("select")).focus(),
    [],
  ],
  ["a menu open", () => document.body.firstElementChild?.setAttribute("role", "menu"), []],
])("lets one Escape cancel at most one card, with %s", async (_, arrange, cancelled) => {
  const answered = show({ method: "confirm" }, { method: "input" });
  arrange();
  await userEvent.keyboard("{Escape}");
  expect(answered.mock.calls).toEqual(cancelled.map((id) => [id, { cancelled: true }]));
});
