import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { fillIn, storedValues } from "./support/pages";
import { childrenOf } from "./support/processes";

const { launch } = setUpDesktop();

const ADD_FIELD = ".memory-panel > form textarea";

/** The note shows a moment before the form empties and an error above it goes, which moves the form. */
async function addTypedNote(app: App, text: string): Promise<void> {
  await app.click(".btn", "Add note");
  await app.waitFor(".memory-text", text);
  await app.waitFor(".memory-form .btn:disabled");
}

it("adds, edits, finds, deletes and clears notes, and forgets a workspace", async () => {
  const app = await launch();
  const notes = () => app.texts(".memory-text");
  await openProject(app);
  await app.click(".nav-item", "Memory");
  for (const text of ["Use tabs", "Deploy on Fridays", "Çay first"]) {
    await fillIn(app, ADD_FIELD, text);
    await addTypedNote(app, text);
  }
  await app.click(".memory-entry:last-child .btn", "Edit");
  await app.type(" everywhere");
  await app.click(".btn", "Save");
  await expect.poll(notes).toEqual(["Use tabs everywhere", "Çay first", "Deploy on Fridays"]);

  await fillIn(app, ".memory-toolbar input", "FRIDAY");
  await app.click(".memory-delete");
  await app.click(".btn-danger");
  await app.waitFor(".module-empty", "No notes match.");

  await app.press("ctrl+bracketleft");
  await app.waitForNone(".module-page");
  await app.press("ctrl+k");
  // The palette's field takes the focus a moment after the palette shows, and a typed text goes where the focus is.
  await fillIn(app, ".search-modal-input", "everywhere");
  await app.click(".search-modal button", "Use tabs everywhere");
  await expect.poll(notes).toEqual(["Use tabs everywhere", "Çay first"]);

  await app.click(".module-head .btn");
  await app.click(".switch", "Learn while working");
  await app.waitFor(".switch[aria-checked=false]");
  await app.click(".settings-row .btn", "Delete");
  await app.click(".btn-danger");
  await app.waitFor(".settings-row", "This workspace: 0 notes");
  await app.click(".btn", "Open memory");
  await app.waitFor(".memory-banner", "Learning is off");

  await app.click(".memory-tab", "Workspaces 1");
  await app.click(".btn", "Forget");
  await app.click(".btn-danger");
  await app.waitFor(".memory-tab", "Workspaces 0");
});

it("imports the old notes once the CLI takes them, and keeps a typed note through its faults", async () => {
  const app = await launch();
  await app.waitFor(".workspace");
  const reload = async () => {
    await app.session.post("/refresh", {});
    await app.click(".nav-item", "Memory");
  };
  await app.evaluate(() => {
    localStorage.setItem("quorvel.desktop.knowledge.v1", JSON.stringify([{ id: "1", title: "Editor", body: "vi" }]));
  });
  app.home.steer({ faults: { memory: "fail" } });
  await reload();
  await app.waitFor(".module-empty", "Memory is not available right now.");
  // The import is a child of its own, which must meet the fault too.
  await expect.poll(() => childrenOf(app.pid, "bin.js memory")).toEqual([]);

  app.home.steer({});
  await reload();
  await app.waitFor(".memory-banner", "1 notes from the old");
  await app.waitFor(".memory-text", "Editor: vi");
  expect(await storedValues(app)).not.toContain("Editor");

  for (const fault of ["fail", "silent", "nonsense"]) {
    app.home.steer({ faults: { memory: fault } });
    await fillIn(app, ADD_FIELD, `Kept through ${fault}`);
    await app.click(".btn", "Add note");
    await app.waitFor("[role=alert]", "Memory is not available right now.");
    app.home.steer({});
    await addTypedNote(app, `Kept through ${fault}`);
  }
});
