import { describe, expect, it, vi } from "vitest";
import { loadArchivedSessions } from "../../backend/localStore";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { nextFrame, openWorkspace, sessionOf, textsOf, until } from "../testing/openWorkspace";

const BUSY = "Stop this session's agent before changing or deleting it.";
const BRANCH_BUSY = "Wait for the agent to finish, and answer its questions, before branching.";

const firstAnswer = ({ chat }: AgentRuntime) => chat.items.find(({ kind }) => kind === "assistant")?.id ?? "";

describe("branches", () => {
  it("branch at the chosen turn although a later memory review left no trace in the transcript", async () => {
    const { workspace, newChat, talk, requests } = openWorkspace();
    const runtime = await newChat();
    for (const text of ["say one", "say two, then review", "say three"]) await talk(text);
    const original = runtime.sessionFile;
    await workspace.branches.branchFrom(firstAnswer(runtime));
    expect(textsOf(runtime, "user")).toEqual(["say one"]);
    expect(runtime.sessionFile).not.toBe(original);
    expect(requests("set_session_name")).toMatchObject([{ name: "say one (branch)" }]);
    expect(workspace.history.get().canBack).toBe(true);
  });

  it("fail with the notice from a turn that the agent's entries do not hold, rather than branch at their end", async () => {
    const { workspace, newChat, talk, answers, requests } = openWorkspace();
    const runtime = await newChat();
    for (const text of ["say one", "say two", "say three"]) await talk(text);
    const { data } = await runtime.client.call({ type: "get_entries" });
    const { entries, leafId } = data as { entries: { parentId: string; message?: { role: string } }[]; leafId: string };
    // A broken link: the way up from the leaf ends at the last turn.
    const lastTurn = entries.findLastIndex(({ message }) => message?.role === "user");
    answers.get_entries = {
      leafId,
      entries: entries.map((entry, index) => (index === lastTurn ? { ...entry, parentId: "gone" } : entry)),
    };
    const parent = runtime.sessionFile;
    await workspace.branches.branchFrom(firstAnswer(runtime));
    expect(textsOf(runtime, "notice")).toEqual(["Could not create the branch: Untitled chat"]);
    expect(textsOf(runtime, "user")).toEqual(["say one", "say two", "say three"]);
    expect([runtime.sessionFile, requests("prompt").map(({ message }) => message)]).toEqual([
      parent,
      ["say one", "say two", "say three"],
    ]);
  });

  it("are made once when asked for twice at a time", async () => {
    const { workspace, newChat, talk, requests } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    await Promise.all([1, 2].map(() => workspace.branches.branchFrom(firstAnswer(runtime))));
    expect(requests("set_session_name")).toHaveLength(1);
  });

  it("give up when the agent never switches to a new session", async () => {
    const { workspace, newChat, talk, answers, requests } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    Object.assign(answers, { prompt: {}, get_state: { sessionFile: runtime.sessionFile } });
    const asked = requests("get_state").length;
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    await Promise.all([workspace.branches.fork(sessionOf(runtime)), vi.advanceTimersByTimeAsync(6000)]);
    expect(requests("get_state")).toHaveLength(asked + 60);
    expect(textsOf(runtime, "notice")).toEqual(["Could not create the branch: timeout"]);
  });

  it("fork a session that no agent holds, and lead back to it", async () => {
    const { workspace, newChat, talk, started, requests } = openWorkspace();
    const first = await newChat();
    await talk("say one");
    const saved = sessionOf(first, "Listed");
    await workspace.runtimes.dispose(first);

    await workspace.branches.fork(saved);
    const fork = await started();
    expect(fork.sessionFile).not.toBe(saved.path);
    expect(textsOf(fork, "user")).toEqual(["say one"]);
    expect(requests("set_session_name")).toMatchObject([{ name: "Listed (branch)" }]);

    workspace.history.back();
    expect((await started()).sessionFile).toBe(saved.path);
    expect(workspace.history.get().canForward).toBe(true);
  });
});

describe("/branch from the composer", () => {
  /** The id of the first answer's entry in the agent's session. */
  async function firstAnswerEntry(runtime: AgentRuntime): Promise<string> {
    const { data } = await runtime.client.call({ type: "get_entries" });
    const entries = (data as { entries: { id: string; message?: { role: string } }[] }).entries;
    return entries.find(({ message }) => message?.role === "assistant")?.id ?? "";
  }

  it.each([
    [" /branch \n", ["say one", "say two"]],
    ["/branch ENTRY", ["say one"]],
  ])("%j moves the window to the branch and leaves the parent whole", async (typed, kept) => {
    const { workspace, newChat, talk, started, requests } = openWorkspace();
    const runtime = await newChat();
    for (const text of ["say one", "say two"]) await talk(text);
    const parent = runtime.sessionFile;
    workspace.modes.setWorkspaceMode("cowork");
    await workspace.messages.send(typed.replace("ENTRY", await firstAnswerEntry(runtime)));

    expect(requests("prompt").at(-1)?.message).toBe(typed.trim().replace("ENTRY", await firstAnswerEntry(runtime)));
    expect(runtime.sessionFile).not.toBe(parent);
    expect(workspace.runtimes.holding(parent ?? "")).toBeUndefined();
    expect(textsOf(runtime, "user")).toEqual(kept);
    expect(requests("set_session_name")).toMatchObject([{ name: "say one (branch)" }]);
    await nextFrame();
    expect(workspace.views.conversation.get().sessionFile).toBe(runtime.sessionFile);
    expect(workspace.history.get().canBack).toBe(true);

    await workspace.sessions.open(sessionOf({ sessionFile: parent }));
    const reopened = await started();
    expect(reopened).not.toBe(runtime);
    expect(textsOf(reopened, "user")).toEqual(["say one", "say two"]);
  });

  it("is refused while the agent works, and the text goes back to the composer; /branchy, or a text about /branch, is a message", async () => {
    const { workspace, newChat, keepBusy, requests } = openWorkspace();
    const runtime = await newChat();
    const parent = runtime.sessionFile;
    const release = await keepBusy();
    await workspace.messages.send("/branch");
    expect(textsOf(runtime, "notice")).toEqual([BRANCH_BUSY]);
    expect(workspace.inbox.get().externalDraft?.text).toBe("/branch");
    release();
    await until(() => !runtime.chat.running);
    await workspace.messages.send("/branchy");
    await workspace.messages.send("say what /branch does");
    expect(requests("prompt").map(({ message }) => message)).toEqual([
      "wait for release",
      "/branchy",
      "say what /branch does",
    ]);
    expect(runtime.sessionFile).toBe(parent);
  });

  it.each([
    ["refuses", { refuse: { prompt: "No." } }, "No."],
    ["ends on", { exit: { prompt: 3 } }, "the agent stopped"],
  ])("that the agent %s says why, and the text goes back to the composer", async (_, knobs, why) => {
    const { workspace, newChat, talk, setKnobs } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    setKnobs(knobs);
    await workspace.messages.send("/branch");
    expect([runtime.sessionFile, textsOf(runtime, "notice")]).toEqual([
      parent,
      [`Could not create the branch: ${why}`],
    ]);
    expect(workspace.inbox.get().externalDraft?.text).toBe("/branch");
  });

  it("waits for the answer to the agent's dialog, which a new session's history would leave unanswerable", async () => {
    const { workspace, newChat, talk, emit } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    emit(runtime, { type: "extension_ui_request", id: "d", method: "confirm", title: "Go on?" });
    await until(() => runtime.chat.dialogs.length === 1);
    await workspace.messages.send("/branch");
    expect([runtime.sessionFile, runtime.chat.dialogs.length, textsOf(runtime, "notice")]).toEqual([
      parent,
      1,
      [BRANCH_BUSY],
    ]);
    expect(workspace.inbox.get().externalDraft?.text).toBe("/branch");
  });

  it("sends a message typed meanwhile into the branch, where its answer shows", async () => {
    const { workspace, newChat, talk } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    const branching = workspace.messages.send("/branch");
    await workspace.messages.send("say two");
    await branching;
    const answered = async () => {
      const { data } = await runtime.client.call({ type: "get_messages" });
      return (data as { messages: { role: string }[] }).messages.filter(({ role }) => role === "assistant").length;
    };
    await until(async () => (await answered()) === 2 && !runtime.chat.running);
    expect(runtime.chat.items.map(({ kind }) => kind)).toEqual(["user", "assistant", "user", "assistant"]);
    expect(textsOf(runtime, "user")).toEqual(["say one", "say two"]);
    expect(runtime.sessionFile).not.toBe(parent);
  });

  const steering = { kind: "steer", text: "say now" };
  const followUp = { kind: "followUp", text: "say later" };

  it.each([
    ["a steering message and a follow-up, after /branch", "/branch", [steering, followUp]],
    ["a message alone, after /branch", "/branch", [followUp]],
    ["a message alone, after the window followed the agent", "follow", [followUp]],
  ])("keeps in view what still waits in the agent's queue: %s", async (_, move, waiting) => {
    const { workspace, newChat, keepBusy } = openWorkspace();
    const runtime = await newChat();
    const parent = runtime.sessionFile;
    // A move by the agent itself, as an extension's could be, which the window sees only once the next run ends.
    if (move === "follow") await runtime.command("/branch");
    await keepBusy();
    for (const { text } of waiting.toReversed()) await workspace.messages.send(text);
    await until(() => runtime.chat.queued.length === waiting.length);
    if (waiting.includes(steering)) {
      await nextFrame();
      await workspace.queue.steerNow(1);
    }
    await workspace.agent.stop();
    await until(() => !runtime.chat.running);
    if (move === "/branch") {
      expect(runtime.chat.queued).toEqual(waiting);
      await workspace.messages.send("/branch");
    }
    await until(() => workspace.history.get().canBack);
    expect([runtime.sessionFile === parent, runtime.chat.queued]).toEqual([false, waiting]);
  });

  it("follows the agent into a session that it moved to by itself", async () => {
    const { workspace, newChat, talk, started } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    // As an extension of the agent's could, unseen by the window.
    await runtime.command("/branch");
    await talk("say two");
    // The move ends with its place in the history.
    await until(() => workspace.history.get().canBack);
    expect(runtime.sessionFile).not.toBe(parent);
    expect(textsOf(runtime, "user")).toEqual(["say one", "say two"]);

    await workspace.sessions.open(sessionOf({ sessionFile: parent }));
    const reopened = await started();
    expect([reopened === runtime, textsOf(reopened, "user")]).toEqual([false, ["say one"]]);
  });

  it("keeps a dialog that the agent left open at the end of a run, and follows it into another session as soon as that is answered", async () => {
    const { workspace, newChat, talk, keepBusy, emit, requests } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    await runtime.command("/branch");
    const release = await keepBusy();
    // An extension's own, which outlives the run.
    emit(runtime, { type: "extension_ui_request", id: "d", method: "confirm", title: "Go on?" });
    release();
    await until(() => !runtime.chat.running);
    // Its answer comes after those of what the end of the run asked the agent.
    await runtime.client.call({ type: "get_state" });
    await nextFrame();
    expect([runtime.sessionFile, runtime.chat.dialogs.length]).toEqual([parent, 1]);
    workspace.agent.answerDialog("d", { confirmed: true });
    expect(requests("extension_ui_response")).toEqual([{ type: "extension_ui_response", confirmed: true }]);

    // Nothing waits once it is answered, and the window moves without another run.
    await until(() => workspace.history.get().canBack);
    expect(runtime.sessionFile).not.toBe(parent);
    expect(textsOf(runtime, "user")).toEqual(["say one", "wait for release"]);
    await talk("say two");
    expect(textsOf(runtime, "user")).toEqual(["say one", "wait for release", "say two"]);
  });

  it("stays on its session when a dialog opens while the window asks the agent which one it writes", async () => {
    const { workspace, newChat, talk, emit, whenAsked } = openWorkspace();
    const runtime = await newChat();
    await talk("say one");
    const parent = runtime.sessionFile;
    await runtime.command("/branch");
    // The end of the run asks the agent for its session, and the dialog comes before the answer.
    whenAsked("get_state", () =>
      emit(runtime, { type: "extension_ui_request", id: "d", method: "confirm", title: "Go on?" }),
    );
    await talk("say two");
    await runtime.client.call({ type: "get_state" });
    await nextFrame();
    expect([runtime.sessionFile, runtime.chat.dialogs.length]).toEqual([parent, 1]);

    workspace.agent.answerDialog("d", { confirmed: true });
    await until(() => workspace.history.get().canBack);
    expect(runtime.sessionFile).not.toBe(parent);
    expect(textsOf(runtime, "user")).toEqual(["say one", "say two"]);
  });
});

describe("saved sessions", () => {
  it("take a message sent while their agent is still starting, once it has started", async () => {
    const { workspace, newChat, talk, started } = openWorkspace();
    const first = await newChat();
    await talk("say one");
    const saved = sessionOf(first);
    await workspace.runtimes.dispose(first);
    const opening = workspace.sessions.open(saved);
    const sent = workspace.messages.send("say two");
    expect(workspace.runtimes.visible?.starting).toBe(true);
    await Promise.all([opening, sent]);
    const reopened = await started();
    expect([reopened.sessionFile, textsOf(reopened, "user")]).toEqual([saved.path, ["say one", "say two"]]);
    expect(workspace.inbox.get().externalDraft?.text).toBeFalsy();
  });

  it("are neither forked nor written to by an agent that failed to open them", async () => {
    const { workspace, newChat, started, setKnobs, requests } = openWorkspace();
    await newChat();
    setKnobs({ refuse: { switch_session: "damaged" } });
    await workspace.branches.fork(sessionOf({ sessionFile: "/damaged.jsonl" }));
    await workspace.messages.startPrompt("say hi");
    expect(await started()).toMatchObject({ crashed: "damaged", sessionFile: "/damaged.jsonl" });
    expect(requests("prompt")).toEqual([]);
    expect(workspace.inbox.get().externalDraft?.text).toBe("say hi");
  });

  it("are neither deleted nor forked under a working agent", async () => {
    const { workspace, newChat, keepBusy, bridge } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    await workspace.sessions.delete(sessionOf(runtime));
    await workspace.branches.fork(sessionOf(runtime));
    expect(textsOf(runtime, "notice")).toEqual([BUSY, BUSY]);
    expect(bridge.argsOf("delete_session")).toEqual([]);
  });

  it("are deleted after their agent has stopped, with another conversation in their place", async () => {
    const { workspace, newChat, talk, bridge } = openWorkspace();
    const { sessions, runtimes } = workspace;
    const first = await newChat();
    await talk("say one");
    const second = await newChat();
    sessions.archive(sessionOf(second), true);
    expect(loadArchivedSessions().size).toBe(1);

    await sessions.delete(sessionOf(second));
    expect(runtimes.all).toEqual([first]);
    expect(runtimes.visible).toBe(first);
    expect(loadArchivedSessions().size).toBe(0);
    const order = bridge.calls.map(({ name }) => name).filter((name) => /stop|delete/.test(name));
    expect(order).toEqual(["agent_stop", "delete_session"]);

    await sessions.delete(sessionOf(first));
    expect(runtimes.visible?.id).toBe("rt3");
  });

  it("are renamed by the agent that holds them, else by the native side", async () => {
    const { workspace, newChat } = openWorkspace({ rename_session: () => Promise.reject("read-only") });
    const runtime = await newChat();
    await workspace.sessions.rename(sessionOf(runtime), "Held");
    await workspace.sessions.rename(sessionOf({ sessionFile: "/other.jsonl" }), "Other");
    expect(runtime.chat.sessionName).toBe("Held");
    expect(textsOf(runtime, "notice")).toEqual(["Could not rename the session: read-only"]);
  });
});
