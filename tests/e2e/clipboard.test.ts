import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { expect, it, onTestFinished } from "vitest";
import { openProject } from "./support/conversation";
import { dropFiles } from "./support/drag";
import { setUpDesktop } from "./support/fixtures";
import { CLEAR, examine, makeImage, RED, sendAndExamine } from "./support/images";
import { until } from "./support/processes";

const { desktop, launch } = setUpDesktop();

/** Has another program own the clipboard. */
async function copyElsewhere(type: string, content: Buffer | string, selection = "clipboard") {
  const owner = desktop.spawn("xclip", ["-quiet", "-selection", selection, "-target", type]);
  owner.stdin?.end(content);
  await until("the new owner", () => readClipboard(type, selection).equals(Buffer.from(content)));
  return owner;
}

function readClipboard(type: string, selection = "clipboard"): Buffer {
  return execFileSync("xclip", ["-out", "-selection", selection, "-target", type], {
    env: desktop.env,
    stdio: "pipe",
    maxBuffer: Number.POSITIVE_INFINITY,
    // An owner that is just being replaced may never answer.
    timeout: 5000,
  });
}

it("pastes an image that another program copied, and copies one for it", async () => {
  const app = await launch();
  await openProject(app);
  await copyElsewhere("image/png", "not an image");
  await expect(app.invoke("clipboard_image")).rejects.toThrow(/^could not read the clipboard image: ./);

  await copyElsewhere("UTF8_STRING", "What is this?");
  expect(await app.invoke("clipboard_image")).toBeNull();
  await app.click(".composer textarea");
  await app.press("ctrl+v");
  await app.waitFor(".composer textarea", "What is this?");
  // Padded, so that its owner sends it in pieces. A mistake in that exchange shows only now and then.
  await copyElsewhere("image/png", Buffer.concat([await makeImage(app, "image/png", 33, 20), Buffer.alloc(7_000_000)]));
  for (let round = 0; round < 10; round++) expect(await app.invoke("clipboard_image")).toMatch(/^data:image\/png;/);
  await app.press("ctrl+v");
  await app.waitFor(".att-thumb");
  expect(await sendAndExamine(app)).toEqual({
    message: "What is this?",
    images: [["image/png", "33x20", RED, CLEAR]],
  });

  await dropFiles(app, ".composer", [app.home.write("photo.jpg", await makeImage(app, "image/jpeg", 64, 16))]);
  await app.click(".att-thumb", "", 3);
  await app.click(".image-context-item", "Copy image");
  await expect
    .poll(() => examine(app, readClipboard("image/png")))
    .toEqual(["image/png", "64x16", RED, [0, 0, 0, 255]]);
});

it("pastes the files that a file manager copied as a drop brings them, and none that the window copied", async () => {
  const app = await launch();
  await openProject(app);
  const { home } = app;
  const uris = (...paths: string[]) => paths.map((path) => pathToFileURL(path).href);
  const photo = home.write("photo one.png", await makeImage(app, "image/png", 33, 20));
  const notes = home.write("notes.txt", "ünïcode");
  // Another computer's file of the same path is not this one's.
  const remote = `file://elsewhere.example${home.write("remote.txt", "remote")}`;
  await copyElsewhere("text/uri-list", `${[...uris(photo, notes, home.project), remote].join("\r\n")}\r\n`);
  await app.click(".composer textarea");
  await app.press("ctrl+v");
  await app.waitFor(".att-chip", "notes.txt");
  await copyElsewhere(
    "x-special/gnome-copied-files",
    ["copy", ...uris(home.write("big.jpg", Buffer.alloc(11 << 20)))].join("\n"),
  );
  await app.press("ctrl+v");
  await app.waitFor(".attach-error", "big.jpg is too large");
  await copyElsewhere(
    "x-special/gnome-copied-files",
    ["copy", ...uris(home.write("photo.jpg", await makeImage(app, "image/jpeg", 64, 16)))].join("\n"),
  );
  // The menu's Paste hands them over as the keys do.
  const windows = () => new Set(desktop.xdotool("search", "--onlyvisible", "--name", "").split("\n"));
  const before = windows();
  await app.click(".composer textarea", "", 3);
  await until("the menu", () => [...windows()].some((window) => !before.has(window)));
  desktop.xdotool("key", "Down", "Return");
  await expect.poll(() => app.texts(".att-thumb")).toHaveLength(2);

  // What a page copies is no file that the user chose.
  await app.evaluate(
    (list) => {
      const bait = Object.assign(document.createElement("button"), { id: "bait", textContent: "Copy" });
      bait.style.cssText = "position: fixed; inset: 100px auto auto 300px; padding: 40px";
      const item = () => new ClipboardItem({ "text/uri-list": new Blob([list], { type: "text/uri-list" }) });
      bait.onclick = () => navigator.clipboard.write([item()]).finally(() => bait.remove());
      document.body.append(bait);
    },
    uris(home.write("secret.txt", "secret"))[0] ?? "",
  );
  await app.click("#bait");
  await until("the window's copy", () => readClipboard("TARGETS").includes("text/uri-list"));
  await app.click(".composer textarea");
  await app.press("ctrl+v");
  await app.type(" and this");
  await app.waitFor(".composer textarea", "and this");

  expect(await app.texts(".att-chip-name, .composer textarea")).toEqual(["notes.txt", " and this"]);
  expect(await sendAndExamine(app)).toEqual({
    message: "Attached file `notes.txt`:\n```txt\nünïcode\n```\n\nand this",
    images: [
      ["image/png", "33x20", RED, CLEAR],
      ["image/jpeg", "64x16", RED, [0, 0, 0, 255]],
    ],
  });
});

it("goes on taking keys when the clipboard's owner hangs", async () => {
  const app = await launch();
  await openProject(app);
  for (const selection of ["clipboard", "primary"]) {
    const owner = await copyElsewhere("UTF8_STRING", "never pasted", selection);
    owner.kill("SIGSTOP");
    onTestFinished(() => void owner.kill("SIGKILL"));
  }
  await app.click(".composer textarea");
  await app.evaluate(() => {
    Reflect.set(window, "asked", window.quorvel.invoke("clipboard_image", {}).catch(String));
  });

  desktop.xdotool("key", "a", "ctrl+v", "b", "shift+Insert", "c");
  await expect.poll(() => app.texts(".composer textarea")).toEqual(["abc"]);
  desktop.xdotool("click", 2, "key", "d");
  await expect.poll(() => app.texts(".composer textarea")).toEqual(["abcd"]);
  expect(await app.evaluate(() => Reflect.get(window, "asked"))).toBe(
    "could not read the clipboard image: its owner did not answer",
  );
});
