import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { asText } from "../../base/read";
import { COWORK_PREFIX } from "../../chat/cowork";
import { image, nextFrame, openWorkspace, textsOf, until } from "../testing/openWorkspace";

describe("sending", () => {
  it("prefixes messages in Cowork but not commands, and follows up a run it had not heard of", async () => {
    const { workspace, newChat, keepBusy, emit, requests } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    workspace.modes.setWorkspaceMode("cowork");
    await workspace.messages.send("/usage");
    emit(runtime, { type: "agent_settled" });
    await workspace.messages.send("later");
    expect(requests("prompt").slice(1)).toEqual([
      { type: "prompt", message: "/usage", streamingBehavior: "followUp" },
      { type: "prompt", message: `${COWORK_PREFIX}later` },
      { type: "prompt", message: `${COWORK_PREFIX}later`, streamingBehavior: "followUp" },
    ]);
  });

  it("gives a refused message back as it was typed", async () => {
    const { workspace, newChat, setKnobs } = openWorkspace();
    const runtime = await newChat();
    setKnobs({ refuse: { prompt: "No." } });
    workspace.modes.setWorkspaceMode("cowork");
    await workspace.messages.send("hello", [image("A")]);
    expect(textsOf(runtime, "notice")).toEqual(["No."]);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "hello", images: [image("A")] });
  });

  it("keeps a message that the agent took before it died in the conversation alone, and gives back one it never read", async () => {
    const { workspace, newChat, setKnobs } = openWorkspace();
    const took = await newChat();
    await workspace.messages.send("crash");
    expect([textsOf(took, "user"), textsOf(took, "notice").length]).toEqual([["crash"], 1]);
    expect(workspace.inbox.get().externalDraft?.text).toBeFalsy();

    const neverRead = await newChat();
    setKnobs({ exit: { prompt: 3 } });
    await workspace.messages.send("hello", [image("A")]);
    expect([textsOf(neverRead, "user"), textsOf(neverRead, "notice").length]).toEqual([[], 1]);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "hello", images: [image("A")] });
  });

  it("holds messages during a compression, and loses none when the agent dies meanwhile", async () => {
    const { workspace, newChat, emit, answers, kill, requests } = openWorkspace();
    const runtime = await newChat();
    answers.prompt = {};
    emit(runtime, { type: "compaction_start" });
    for (const text of ["a", "b", "c"]) await workspace.messages.send(text);
    expect([textsOf(runtime, "notice").length, requests("prompt").length]).toEqual([1, 0]);
    emit(runtime, { type: "compaction_end" });
    await until(() => requests("prompt").length === 3);
    expect(requests("prompt")).toMatchObject([..."abc"].map((message) => ({ message, streamingBehavior: "steer" })));
    for (const text of "abc") emit(runtime, { type: "message_start", message: { role: "user", content: text } });

    emit(runtime, { type: "compaction_start" });
    await workspace.messages.send("d", [image("D")]);
    await workspace.messages.send("e");
    kill(runtime);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "d\ne", images: [image("D")] });
  });

  it("takes a typed permission command as a choice of mode for every agent", async () => {
    const { workspace, newChat, otherProject, requests } = openWorkspace();
    await newChat();
    await newChat(otherProject);
    await workspace.messages.send("/permissions accept-edits");
    expect(workspace.modes.get().permissionMode).toBe("accept-edits");
    expect(requests("prompt")).toHaveLength(2);
  });

  it("opens a recent folder for a page's prompt and waits for its agent", async () => {
    const { workspace, project, requests } = openWorkspace();
    workspace.layout.showSection("discussion");
    await workspace.messages.startPrompt("say hi", { cowork: true, plan: true });
    expect(requests("prompt").map(({ message }) => message)).toEqual(["/plan", `${COWORK_PREFIX}say hi`]);
    expect([workspace.folder.project, workspace.layout.get().section]).toEqual([project, "chat"]);
  });

  it("runs the user's own commands, but not beside a run", async () => {
    const { workspace, newChat, keepBusy, answers, requests } = openWorkspace();
    const { send } = workspace.messages;
    const runtime = await newChat();
    await send("! echo seen");
    await send("!!exit 4");
    expect(runtime.chat.items).toMatchObject([
      { id: "sh1", command: "echo seen", status: "done", output: "seen\n", excludeFromContext: undefined },
      { id: "sh2", status: "failed", exitCode: 4, excludeFromContext: true },
    ]);

    await keepBusy();
    answers.prompt = {};
    await send("!ls");
    await send("!! ");
    await send("!ls", [image("A")]);
    expect(textsOf(runtime, "notice")).toEqual(["Wait for the agent to finish before running a command yourself."]);
    expect(requests("prompt").slice(1)).toMatchObject([{ message: "!! " }, { message: "!ls" }]);
  });
});

describe("the queue", () => {
  /** A busy agent with these follow-ups waiting, each with an image of that name or none. */
  async function withQueue(...messages: [text: string, imageName?: string][]) {
    const world = openWorkspace();
    const runtime = await world.newChat();
    const release = await world.keepBusy();
    for (const [text, name] of messages) await world.workspace.messages.send(text, name ? [image(name)] : undefined);
    await nextFrame();
    const queued = () => runtime.chat.queued.map(({ kind, text }) => `${kind} ${text}`);
    return { ...world, runtime, release, queued, queue: world.workspace.queue };
  }

  it("edits one of several equal texts with its own image, and delivers the others with theirs", async () => {
    const { workspace, queue, runtime, release } = await withQueue(["look"], ["look", "B"], ["look", "C"], ["say z"]);
    await queue.edit(1);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "look", images: [image("B")] });
    release();
    await until(() => !runtime.chat.running);
    const delivered = runtime.chat.items.filter((item) => item.kind === "user").slice(1);
    expect(delivered.map(({ text, images }) => [text, images])).toEqual([
      ["look", undefined],
      ["look", [image("C")]],
      ["say z", undefined],
    ]);
    expect(runtime.queuedImages.take([{ kind: "followUp", text: "look" }])).toMatchObject([{ images: [] }]);
  });

  it.each([
    [1, ["c"]],
    [0, ["b", "c"]],
  ])("cancels the message seen in row %i, or none, when the agent took the first meanwhile", async (row, kept) => {
    const { queue, answers, requests } = await withQueue(["a"], ["b"], ["c"]);
    answers.clear_queue = { followUp: ["b", "c"] };
    await queue.cancel(row);
    expect(requests("follow_up").map(({ message }) => message)).toEqual(kept);
  });

  it("carries out two quick actions one after the other", async () => {
    const { queue, queued } = await withQueue(["a"], ["b"], ["c"]);
    await Promise.all([queue.cancel(0), queue.steerNow(2)]);
    expect(queued()).toEqual(["steer c", "followUp b"]);
  });

  it("interrupts the run for a message that was already steering", async () => {
    const { queue, runtime, requests } = await withQueue(["say now", "A"]);
    await queue.steerNow(0);
    await nextFrame();
    await queue.steerNow(0);
    expect(requests("steer", "abort", "prompt").slice(2)).toEqual([
      { type: "steer", message: "say now", images: [image("A")] },
      { type: "abort" },
      { type: "prompt", message: "say now", images: [image("A")] },
    ]);
    await until(() => textsOf(runtime, "user").includes("say now"));
  });

  it("keeps a message's image when an equal text overtakes it", async () => {
    const { workspace, queue, runtime, emit } = await withQueue(["look", "A"], ["look", "B"]);
    await queue.steerNow(1);
    const content = [{ type: "text", text: "look" }, image("B")];
    emit(runtime, { type: "queue_update", followUp: ["look"] });
    emit(runtime, { type: "message_start", message: { role: "user", content } });
    await nextFrame();
    await queue.edit(0);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ images: [image("A")] });
  });

  it("gives back the follow-up of a text whose steering twin the agent took before it ended", async () => {
    const { workspace, queue, runtime, release } = await withQueue(["crash"], ["crash"]);
    await queue.steerNow(0);
    await until(() => runtime.chat.queued[0]?.kind === "steer");
    release();
    await until(() => !runtime.healthy);
    expect(textsOf(runtime, "user").at(-1)).toBe("crash");
    expect(workspace.inbox.get().externalDraft?.text).toBe("crash");
  });

  it("gives back what it could not put back", async () => {
    const { workspace, queue, setKnobs, runtime } = await withQueue(["a"], ["b"], ["c"]);
    setKnobs({ refuse: { follow_up: "No." } });
    await queue.edit(1);
    expect(textsOf(runtime, "notice")).toEqual(["No."]);
    expect(workspace.inbox.get().externalDraft?.text).toBe("a\nb\nc");
  });

  it("loses none of the messages it was putting back when the agent ends on the first", async () => {
    const { workspace, queue, setKnobs, runtime } = await withQueue(["a"], ["b"], ["c"]);
    setKnobs({ exit: { follow_up: 3 } });
    await queue.steerNow(0);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text?.split("\n").sort()).toEqual(["a", "b", "c"]);
  });
});

describe("an agent that ends", () => {
  /** What the agent was sent since `before` requests, by type and text. */
  const sentSince = (requests: () => { type?: unknown; message?: unknown }[], before: number) =>
    requests()
      .slice(before)
      .map(({ type, message }) => `${type} ${message}`);

  it("gives back the follow-ups it never took, in the order sent, with their images, but no command it carried out, and sends them nowhere again", async () => {
    const { workspace, newChat, project, requests } = openWorkspace();
    const runtime = await newChat();
    await workspace.messages.send("wait for release, then crash");
    await until(() => runtime.chat.running);
    await workspace.messages.send("one", [image("A")]);
    await workspace.messages.send("/usage");
    await workspace.messages.send("two");
    await until(() => runtime.chat.queued.length === 2);
    writeFileSync(join(project, "release"), "");
    await until(() => !runtime.healthy);
    expect(textsOf(runtime, "user")).toEqual(["wait for release, then crash"]);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "one\ntwo", images: [image("A")] });

    const sent = requests("prompt", "steer", "follow_up").length;
    await runtime.start();
    await nextFrame();
    expect(sentSince(() => requests("prompt", "steer", "follow_up"), sent)).toEqual([]);
  });

  it("gives back nothing that the page never sent, though the agent still reported it, nor a command it carried out", async () => {
    const { workspace, newChat, keepBusy, emit, kill } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    await workspace.messages.send("/usage");
    emit(runtime, { type: "queue_update", followUp: ["taken already"] });
    await until(() => runtime.chat.queued.length === 1);
    kill(runtime);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text).toBeFalsy();
  });

  it("keeps listing a follow-up while it runs a text that the page never sent, and gives it back when it ends then", async () => {
    const { workspace, newChat, project, kill } = openWorkspace();
    const runtime = await newChat();
    await workspace.messages.send("wait for go, then inject wait for release");
    await workspace.messages.send("say later");
    await until(() => runtime.chat.queued.length === 1);
    writeFileSync(join(project, "go"), "");
    await until(() => textsOf(runtime, "user").includes("wait for release"));
    expect(runtime.chat.queued).toEqual([{ kind: "followUp", text: "say later" }]);
    kill(runtime);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text).toBe("say later");
  });

  it("gives back once a follow-up that it listed before it answered the request, and then ended", async () => {
    const { workspace, newChat, keepBusy, bridge, emit, kill } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    const { agent_send: toAgent } = bridge.commands;
    bridge.commands.agent_send = (args) => {
      if (!asText(args.line).includes('"listed"')) return toAgent?.(args);
      emit(runtime, { type: "queue_update", followUp: ["listed"] });
      kill(runtime);
    };
    await workspace.messages.send("listed");
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text).toBe("listed");
  });

  it("gives back a message made steering, and follow-ups, when it is killed, in the order they were sent", async () => {
    const { workspace, newChat, keepBusy, kill } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    for (const text of ["one", "two", "three"]) await workspace.messages.send(text);
    await until(() => runtime.chat.queued.length === 3);
    await nextFrame();
    await workspace.queue.steerNow(1);
    await until(() => runtime.chat.queued[0]?.kind === "steer");
    kill(runtime);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text).toBe("one\ntwo\nthree");
  });

  it("gives back once a follow-up whose request it ended on, and keeps for a hidden conversation until it shows", async () => {
    const { workspace, newChat, otherProject, keepBusy, setKnobs, kill } = openWorkspace();
    const runtime = await newChat();
    await keepBusy();
    setKnobs({ exit: { prompt: 3 } });
    await workspace.messages.send("lost?", [image("A")]);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft).toMatchObject({ text: "lost?", images: [image("A")] });
    expect(textsOf(runtime, "notice")).toHaveLength(1);

    const { externalDraft } = workspace.inbox.get();
    if (externalDraft) workspace.inbox.taken(externalDraft);
    setKnobs({});
    await runtime.start();
    await keepBusy();
    await workspace.messages.send("kept");
    await until(() => runtime.chat.queued.length === 1);
    await newChat(otherProject);
    kill(runtime);
    await until(() => !runtime.healthy);
    expect(workspace.inbox.get().externalDraft?.text).toBeFalsy();
    workspace.conversations.show(runtime);
    expect(workspace.inbox.get().externalDraft?.text).toBe("kept");
  });
});
