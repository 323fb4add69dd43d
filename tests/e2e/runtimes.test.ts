import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { childrenOf } from "./support/processes";
import { QueueTrail } from "./support/queueTrail";

const { launch } = setUpDesktop();

const agentsOf = (app: App) => childrenOf(app.pid, "--mode rpc");
const userMessages = (app: App) => app.texts(".msg-user");
const draft = (app: App) =>
  app.evaluate(() => document.querySelector<HTMLTextAreaElement>(".composer textarea")?.value);

it("runs two conversations at once, and tells when the hidden one needs an answer", async () => {
  const app = await launch();
  await openProject(app);
  await send(app, "wait for go, then dialog confirm");
  await app.waitFor(".msg-user");
  await app.waitFor(".session-dot");
  await app.click(".folder-add");
  await app.waitForNone(".msg-user");
  await send(app, "say Meanwhile");
  await app.waitFor(".md", "Meanwhile");
  expect(agentsOf(app)).toHaveLength(2);

  app.home.write("project/go", "");
  await app.waitFor(".session-dot-waiting");
  expect(await app.texts(".question-card")).toEqual([]);
  await app.click(".session", "wait for go");
  await app.click(".nav-item", "Sites");
  await app.click(".waiting-bar .btn");
  await app.click(".question-card button", "Yes");
  await app.waitFor(".md", "You answered");
  await app.waitForNone(".session-dot");

  await app.press("ctrl+bracketleft", "ctrl+bracketright");
  await app.waitFor(".topbar-title", "Sites");
});

it("reports a killed agent, keeps the reason of a failed restart, and carries on after a good one", async () => {
  const app = await launch();
  await openProject(app);
  await send(app, "say Before");
  await waitForAnswer(app, "Before");
  for (const agent of agentsOf(app)) process.kill(agent, "SIGKILL");
  await expect.poll(() => app.texts(".banner .note-text")).toEqual(["The agent stopped unexpectedly."]);
  await app.waitFor(".composer textarea:disabled");

  app.home.steer({ faults: { agent: "fail" } });
  await app.click(".banner .btn", "Restart");
  await app.waitFor(".banner", "agent failed on purpose");

  app.home.steer({});
  await app.click(".banner .btn", "Restart");
  await send(app, "say After");
  await waitForAnswer(app, "After");
  expect(await userMessages(app)).toEqual(["say Before", "say After"]);
  expect([await app.texts(".banner"), agentsOf(app).length]).toEqual([[], 1]);
});

it("branches at the chosen answer, and hands a refused message back", async () => {
  const app = await launch();
  await openProject(app);
  await send(app, "say One");
  await waitForAnswer(app, "One");
  await send(app, "say Two, then review");
  await waitForAnswer(app, "Two");
  await app.click(".msg-actions button", "Create a new branch from here");
  await app.waitFor(".is-branch .session.active", "say One (branch)");
  await expect.poll(() => userMessages(app)).toEqual(["say One"]);

  app.home.steer({ refuse: { prompt: "Not now." } });
  await send(app, "Worth keeping");
  await app.waitFor(".note-error", "Not now.");
  await expect.poll(() => draft(app)).toBe("Worth keeping");
});

it("keeps a message that the agent took before it died in the conversation alone, and hands back one it never read", async () => {
  const app = await launch();
  await openProject(app);
  await send(app, "crash");
  await app.waitFor(".note-error");
  await app.waitFor(".banner", "crashed on purpose");
  expect([await userMessages(app), await draft(app)]).toEqual([["crash"], ""]);

  app.home.steer({ exit: { prompt: 3 } });
  await app.click(".banner .btn", "Restart");
  await send(app, "Worth keeping");
  await expect.poll(() => draft(app)).toBe("Worth keeping");
  expect(await userMessages(app)).not.toContain("Worth keeping");
});

const queueRows = (app: App) => app.texts(".composer-queue-text");

/** Opens the project, starts a run that `instruction` holds up, and queues `messages` behind it. */
async function queueBehind(trail: QueueTrail, app: App, instruction: string, messages: string[]): Promise<void> {
  await openProject(app);
  await trail.send(instruction);
  await app.waitFor(".stop-btn");
  for (const message of messages) await trail.send(message);
  await expect.poll(() => queueRows(app)).toEqual(messages);
}

/** Restarts the crashed agent, and empties the composer of what came back to it. */
async function restartEmptied(app: App): Promise<void> {
  await app.click(".banner .btn", "Restart");
  await app.click(".composer textarea:enabled");
  await app.press("ctrl+a", "BackSpace");
}

it("gives the follow-ups that an agent never took back to the composer when it crashes, and sends none again", async () => {
  const app = await launch();
  await QueueTrail.follow(app, async (trail) => {
    await queueBehind(trail, app, "wait for go, then crash", ["my queued follow-up", "and another"]);
    app.home.write("project/go", "");
    await app.waitFor(".banner", "crashed on purpose");
    await expect.poll(() => draft(app)).toBe("my queued follow-up\nand another");
    expect([await userMessages(app), await queueRows(app)]).toEqual([["wait for go, then crash"], []]);

    await restartEmptied(app);
    await trail.send("say Fresh");
    await waitForAnswer(app, "Fresh");
    expect(await userMessages(app)).toEqual(["wait for go, then crash", "say Fresh"]);
  });
});

it("gives back a steering message and a follow-up of a killed agent, and a message held during a compression when it is hidden", async () => {
  const app = await launch();
  await QueueTrail.follow(app, async (trail) => {
    await queueBehind(trail, app, "wait for go", ["first typed", "then steered"]);
    await trail.step("steer row 2", () => app.click(".composer-queue-row:nth-child(2) button", "Steer"));
    await expect.poll(() => queueRows(app)).toEqual(["then steered", "first typed"]);
    for (const agent of agentsOf(app)) process.kill(agent, "SIGKILL");
    await app.waitFor(".banner", "The agent stopped unexpectedly.");
    await expect.poll(() => draft(app)).toBe("first typed\nthen steered");
    expect(await userMessages(app)).toEqual(["wait for go"]);

    app.home.steer({ compactMs: 600_000 });
    await restartEmptied(app);
    await trail.send("say Compressing, then compact");
    await app.waitFor(".compaction-running");
    await trail.send("held back");
    await app.waitFor(".note-info", "Compression is in progress");
    await app.click(".folder-add");
    await app.waitForNone(".msg-user");
    for (const agent of agentsOf(app)) process.kill(agent, "SIGKILL");
    await app.waitFor(".banner");
    expect(await draft(app)).toBe("");
    await app.click(".session", "wait for go");
    await expect.poll(() => draft(app)).toBe("held back");
    expect(await userMessages(app)).toEqual(["wait for go", "say Compressing, then compact"]);
  });
});
