import { describe, expect, it, vi } from "vitest";
import { nextFrame, openWorkspace, textsOf, until } from "../testing/openWorkspace";

describe("starting", () => {
  it("learns what the agent offers, and needs only the models", async () => {
    const { workspace, newChat, setKnobs, requests } = openWorkspace();
    setKnobs({ refuse: { get_commands: "no", get_available_thinking_levels: "no", set_auto_compaction: "no" } });
    const runtime = await newChat();
    await nextFrame();
    const view = workspace.views.conversation.get();
    expect(view).toMatchObject({ runtimeId: "rt1", crashed: null, busy: false, slashCommands: [], thinkingLevels: [] });
    expect(view.models).toContainEqual(view.model);
    expect(view.sessionFile).toMatch(/\.jsonl$/);
    expect(requests("set_auto_compaction")).toHaveLength(1);

    setKnobs({ refuse: { get_available_models: "no models" } });
    await runtime.start();
    expect(runtime).toMatchObject({ crashed: "no models", starting: false });
  });

  it("keeps the last words of a child that dies during its start", async () => {
    const { newChat, setKnobs } = openWorkspace();
    setKnobs({ faults: { agent: "fail" } });
    expect((await newChat()).crashed).toBe("offline-cli: agent failed on purpose");
  });

  it("passes on a permission mode that was chosen meanwhile", async () => {
    const { workspace, project, started, requests, bridge } = openWorkspace();
    workspace.conversations.openFolder(project);
    await workspace.modes.setPermissionMode("auto");
    await started();
    expect(bridge.argsOf("agent_start")).toMatchObject([{ permissionMode: "ask" }]);
    expect(requests("prompt")).toEqual([{ type: "prompt", message: "/permissions auto" }]);
  });

  it("starts one agent for a restart chosen twice, and gives it the message sent meanwhile", async () => {
    const { workspace, newChat, kill, whenAsked, bridge } = openWorkspace();
    const runtime = await newChat();
    kill(runtime);
    await until(() => runtime.crashed !== null);
    let sent: Promise<void> | undefined;
    whenAsked("get_state", () => {
      sent = workspace.messages.send("say one");
      workspace.conversations.restart();
    });
    workspace.conversations.restart();
    await until(() => sent !== undefined);
    await sent;
    expect(bridge.argsOf("agent_start")).toHaveLength(2);
    expect([runtime.crashed, workspace.inbox.get().externalDraft?.text || null]).toEqual([null, null]);
    await until(() => runtime.chat.items.some(({ kind }) => kind === "assistant") && !runtime.chat.running);
    expect(textsOf(runtime, "user")).toEqual(["say one"]);
  });

  it("restarts only idle agents in a new language, none that waits on a dialog, each with its history", async () => {
    const { workspace, newChat, talk, keepBusy, emit, bridge } = openWorkspace();
    const idle = await newChat();
    await talk("say one");
    await newChat();
    await keepBusy();
    emit(await newChat(), { type: "extension_ui_request", id: "d", method: "confirm" });
    await workspace.modes.changeLanguage("de");
    expect(bridge.argsOf("set_prefs")).toEqual([{ language: "de", permissionMode: null }]);
    expect(bridge.argsOf("agent_start").slice(3)).toMatchObject([{ agent: idle.id, language: "de" }]);
    expect(textsOf(idle, "user")).toEqual(["say one"]);
  });
});

describe("choosing a conversation", () => {
  it("starts one agent for a new session in another folder, and reuses an empty draft", async () => {
    const { workspace, newChat, otherProject, project, bridge } = openWorkspace();
    const draft = await newChat(otherProject);
    workspace.conversations.newChat();
    expect(workspace.runtimes.all).toEqual([draft]);
    expect(bridge.argsOf("agent_start")).toHaveLength(1);
    expect(workspace.folder.get()).toMatchObject({ project: otherProject, recent: [otherProject, project] });
  });

  it("prefers a folder's busy conversation, and passes over a crashed one unless it is visible", async () => {
    const { workspace, newChat, talk, keepBusy, kill, project, otherProject } = openWorkspace();
    const { conversations, runtimes } = workspace;
    await newChat();
    await talk("say one");
    const busy = await newChat();
    await keepBusy();
    const crashed = await newChat(otherProject);
    kill(crashed);
    await until(() => crashed.crashed === "");

    conversations.openFolder(otherProject);
    expect(runtimes.visible).toBe(crashed);
    conversations.openFolder(project);
    expect(runtimes.visible).toBe(busy);
    conversations.openFolder(otherProject);
    expect(runtimes.visible?.id).toBe("rt4");
  });

  it("drops folder data that arrives after the folder has changed", async () => {
    let answer = (_git: object) => {};
    const slow = new Promise((resolve) => (answer = resolve));
    const { workspace } = openWorkspace({ git_info: ({ cwd }) => (cwd === "/a" ? slow : { branch: "b" }) });
    workspace.folder.enter("/a");
    workspace.folder.enter("/b");
    await nextFrame();
    answer({ branch: "a" });
    await nextFrame();
    expect(workspace.folder.get().git?.branch).toBe("b");
  });

  it("keeps the newer of two session lists that arrive out of order", async () => {
    const waiting: ((sessions: object[]) => void)[] = [];
    const { folder } = openWorkspace({ list_sessions: () => new Promise((answer) => waiting.push(answer)) }).workspace;
    folder.enter("/a");
    folder.reload();
    await nextFrame();
    waiting[1]?.([]);
    waiting[0]?.([{ path: "/a/deleted.jsonl" }]);
    await nextFrame();
    expect(folder.get().sessions).toEqual([]);
  });
});

describe("what the screen is told", () => {
  const delta = { type: "message_update", assistantMessageEvent: { type: "text_delta", contentIndex: 0, delta: "x" } };

  it("is one transcript update a frame for deltas, and nothing for those in the background", async () => {
    const { workspace, newChat, talk, emit } = openWorkspace();
    const background = await newChat();
    await talk("say one");
    const visible = await newChat();
    await talk("say two");
    await visible.client.call({ type: "get_state" });
    await nextFrame();
    const told: string[] = [];
    for (const name of ["transcript", "conversation", "sidebar"] as const) {
      workspace.views[name].subscribe(() => told.push(name));
    }
    const toldAfter = async (act: () => void) => {
      act();
      await nextFrame();
      return told.splice(0);
    };
    const burst = (runtime: typeof visible) => () => {
      for (let count = 0; count < 500; count++) emit(runtime, delta);
    };

    expect(await toldAfter(burst(visible))).toEqual(["transcript"]);
    expect(workspace.views.transcript.get().items).toBe(visible.chat.items);
    expect(await toldAfter(burst(background))).toEqual([]);
    const dialog = { type: "extension_ui_request", id: "d", method: "confirm" };
    expect(await toldAfter(() => emit(background, dialog))).toEqual(["sidebar"]);
    expect([...workspace.views.sidebar.get().waitingSessions]).toEqual([background.sessionFile]);
  });

  it("shows a running conversation before its file is listed, and polls the list until it is", async () => {
    const { workspace, newChat, emit, bridge } = openWorkspace();
    const runtime = await newChat();
    const path = runtime.sessionFile;
    emit(runtime, { type: "message_start", message: { role: "user", content: ` two\n words ${"x".repeat(99)}` } });
    await nextFrame();
    const title = `two words ${"x".repeat(69)}…`;
    expect(workspace.views.sidebar.get().sessions).toMatchObject([{ path, id: "pending", title }]);
    const emoji = await newChat();
    emit(emoji, { type: "message_start", message: { role: "user", content: "😀".repeat(81) } });
    await nextFrame();
    const pending = workspace.views.sidebar.get().sessions.find((session) => session.path === emoji.sessionFile);
    expect(pending?.title).toBe(`${"😀".repeat(79)}…`);
    expect(workspace.views.conversation.get().title).toBe("😀".repeat(64));

    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
    const before = bridge.argsOf("list_sessions").length;
    const listingsAfter = async (ms: number) => {
      await vi.advanceTimersByTimeAsync(ms);
      return bridge.argsOf("list_sessions").length - before;
    };
    emit(runtime, { type: "agent_start" });
    expect([await listingsAfter(300), await listingsAfter(1200)]).toEqual([1, 2]);
    bridge.commands.list_sessions = () => [{ path, id: "listed" }];
    expect(await listingsAfter(9000)).toBe(3);
  });

  it("hands the composer each text of the agent once, when its conversation is visible", async () => {
    const { workspace, newChat, otherProject, emit } = openWorkspace();
    const { inbox, conversations } = workspace;
    const first = await newChat();
    const second = await newChat(otherProject);
    emit(first, { type: "extension_ui_request", method: "set_editor_text", text: "draft" });
    expect(inbox.get().externalDraft?.text).toBe("");

    conversations.show(first);
    const { externalDraft } = inbox.get();
    expect(externalDraft?.text).toBe("draft");
    if (externalDraft) inbox.taken(externalDraft);
    conversations.show(second);
    conversations.show(first);
    emit(first, { type: "agent_start" });
    expect(inbox.get().externalDraft).toBeNull();
  });
});

it("refreshes the figures, the memory and the current folder after a run in the background", async () => {
  const { newChat, otherProject, emit, bridge } = openWorkspace();
  const background = await newChat();
  await newChat(otherProject);
  emit(background, { type: "agent_start" });
  bridge.calls.length = 0;
  emit(background, { type: "agent_settled" });
  await nextFrame();
  // Of its agent: the figures of its context, and the session it writes now.
  const asked = ["agent_send", "agent_send", "git_info", "list_project_files", "list_sessions", "memory", "usage"];
  expect(bridge.calls.map(({ name }) => name).sort()).toEqual(asked);
  expect(bridge.argsOf("git_info")).toEqual([{ cwd: otherProject }]);
});

it("cancels a dialog when its time is up, and makes room for it beside the inspector", async () => {
  const { workspace, newChat, emit, requests } = openWorkspace();
  const runtime = await newChat();
  workspace.inspector.toggleExpanded();
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  for (const id of ["answered", "left"])
    emit(runtime, { type: "extension_ui_request", id, method: "confirm", timeout: 5000 });
  await nextFrame();
  expect(workspace.inspector.get().expanded).toBe(false);

  workspace.agent.answerDialog("answered", { confirmed: true });
  await vi.advanceTimersByTimeAsync(5000);
  expect(requests("extension_ui_response")).toMatchObject([{ confirmed: true }, { cancelled: true }]);
  expect(runtime.chat.dialogs).toEqual([]);
});

it("leaves no child, subscription or timer behind, whatever was under way", async () => {
  const { workspace, newChat, emit, bridge, close, otherProject, project } = openWorkspace();
  const running = await newChat();
  await running.client.call({ type: "get_state" });
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  emit(running, { type: "agent_start" });
  emit(running, { type: "extension_ui_request", id: "d", method: "confirm", timeout: 5000 });
  workspace.conversations.newSessionIn(otherProject);

  const stopped = workspace.runtimes.close();
  close();
  workspace.conversations.openFolder(project);
  await stopped;
  await nextFrame();
  const agentsOf = (command: string) => bridge.argsOf(command).map(({ agent }) => agent);
  expect(agentsOf("agent_start")).toEqual(["rt1", "rt2"]);
  expect(agentsOf("agent_stop")).toEqual(expect.arrayContaining(["rt1", "rt2"]));
  expect([bridge.listenerCount, vi.getTimerCount(), workspace.runtimes.all.length]).toEqual([0, 0, 0]);
});
