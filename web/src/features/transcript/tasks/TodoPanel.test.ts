import { fireEvent, screen } from "@testing-library/react";
import { createElement } from "react";
import { expect, it } from "vitest";
import { renderInEnglish } from "../../../ui/testing/render";
import { TodoPanel } from "./TodoPanel";

it("shows the tasks with their progress until it is folded", () => {
  const statuses = ["completed", "cancelled", "in_progress"] as const;
  const todos = statuses.map((status) => ({ content: "Same", status, priority: "high" as const }));
  renderInEnglish(createElement(TodoPanel, { todos }));
  expect(screen.getAllByRole("listitem").map((row) => row.title)).toEqual(["Done", "Cancelled", "In progress"]);
  expect(document.querySelector<HTMLElement>(".todo-bar-fill")?.style.width).toBe("33%");
  fireEvent.click(screen.getByRole("button", { name: /1\/3 done/ }));
  expect(screen.queryByRole("list")).toBeNull();
});
