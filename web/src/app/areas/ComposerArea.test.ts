import { act, render, screen } from "@testing-library/react";
import { userEvent } from "@testing-library/user-event";
import { createElement } from "react";
import { expect, it } from "vitest";
import { DEFAULT_UI_PREFS } from "../../backend/localStore";
import { I18nProvider } from "../../i18n/I18nContext";
import { nextFrame, openWorkspace, textsOf, until } from "../../workspace/testing/openWorkspace";
import { type RootInputs, RootInputsContext, WorkspaceContext } from "../contexts";
import { ComposerArea } from "./ComposerArea";

it("branches the conversation when /branch is picked in the slash menu", async () => {
  const { workspace, newChat, talk, requests } = openWorkspace();
  const runtime = await newChat();
  await talk("say one");
  const parent = runtime.sessionFile;
  // The screen learns that the agent has started in the next frame; until then the composer is disabled.
  await nextFrame();
  // Of the screen's inputs, the composer reads only the send key.
  const inputs = { uiPrefs: DEFAULT_UI_PREFS } as RootInputs;
  const area = createElement(ComposerArea);
  const screenOf = createElement(WorkspaceContext, { value: workspace }, area);
  await act(async () =>
    render(createElement(I18nProvider, { lang: "en" }, createElement(RootInputsContext, { value: inputs }, screenOf))),
  );

  await userEvent.type(screen.getByRole("textbox"), "/bra");
  await userEvent.click(await screen.findByRole("option", { name: /^\/branch/ }));
  await until(() => runtime.sessionFile !== parent && requests("set_session_name").length > 0);
  expect(requests("prompt").at(-1)).toEqual({ type: "prompt", message: "/branch" });
  expect(textsOf(runtime, "user")).toEqual(["say one"]);
});
