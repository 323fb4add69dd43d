import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement } from "react";
import { expect, it, vi } from "vitest";
import { installFakeBridge } from "../../backend/testing/fakeBridge";
import { NewTaskDialog } from "./NewTaskDialog";

it("holds still while it creates, shows a failure, and can be tried again with the name kept", async () => {
  let fail = (_text: string) => {};
  const bridge = installFakeBridge({ create_workspace: () => new Promise((_resolve, reject) => (fail = reject)) });
  const props = { recent: ["/work/app"], onSelectProject: vi.fn(), onClose: vi.fn() };
  render(createElement(NewTaskDialog, props));

  await userEvent.keyboard("Docs{Enter}{Enter}{Escape}");
  await userEvent.click(screen.getByText("app"));
  fail("too many workspaces with that name");
  expect((await screen.findByRole("alert")).textContent).toBe("too many workspaces with that name");
  expect(props.onClose).not.toHaveBeenCalled();

  bridge.commands.create_workspace = () => "/workspaces/Docs";
  await userEvent.keyboard("{Enter}");
  expect(bridge.argsOf("create_workspace")).toEqual([{ name: "Docs" }, { name: "Docs" }]);
  expect(props.onSelectProject).toHaveBeenCalledExactlyOnceWith("/workspaces/Docs");
  expect(props.onClose).toHaveBeenCalledOnce();
});
