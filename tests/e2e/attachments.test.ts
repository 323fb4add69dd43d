import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { expect, it, onTestFinished } from "vitest";
import type { App } from "./support/app";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { dragOnto, dropFiles } from "./support/drag";
import { setUpDesktop } from "./support/fixtures";
import { until } from "./support/processes";

const { desktop, launch } = setUpDesktop();

const RED = [255, 0, 0, 255];
const WHITE = [255, 255, 255, 255];
const CLEAR = [0, 0, 0, 0];

async function openComposer(): Promise<App> {
  const app = await launch();
  app.home.steer({ log: true });
  await openProject(app);
  return app;
}

/** An image file whose left half is red and whose right half is transparent, or black in a JPEG. */
async function makeImage(app: App, type: string, width: number, height: number): Promise<Buffer> {
  const url = await app.evaluate(
    (format, size) => {
      const canvas = Object.assign(document.createElement("canvas"), size);
      const context = canvas.getContext("2d");
      if (context) context.fillStyle = "red";
      context?.fillRect(0, 0, size.width / 2, size.height);
      return canvas.toDataURL(format, 1);
    },
    type,
    { width, height },
  );
  return Buffer.from(url.slice(url.indexOf(",")), "base64");
}

/** An image file's real format, its size, and the colours of its top corners. */
async function examine(app: App, file: Buffer) {
  const seen = await app.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (byte) => byte.charCodeAt(0))]));
    const { width, height } = bitmap;
    const context = new OffscreenCanvas(width, height).getContext("2d");
    context?.drawImage(bitmap, 0, 0);
    // JPEG misses a colour by a little.
    const colourAt = (x: number) =>
      Array.from(context?.getImageData(x, 0, 1, 1).data ?? [], (value) => Math.round(value / 255) * 255);
    return [`${width}x${height}`, colourAt(0), colourAt(width - 1)];
  }, file.toString("base64"));
  const format = execFileSync("file", ["--brief", "--mime-type", "-"], { input: file.subarray(0, 64) });
  return [String(format).trim(), ...seen];
}

/** Sends the draft with `text`, and answers the message and what is in the images that the agent got. */
async function sendAndExamine(app: App, text: string) {
  await send(app, text);
  await waitForAnswer(app, "arrived");
  const { message, images = [] } = app.home.requests().findLast(({ type }) => type === "prompt") ?? {};
  const examined = [];
  for (const { mimeType, data } of images) {
    const facts = await examine(app, Buffer.from(data, "base64"));
    expect(facts[0]).toBe(mimeType);
    examined.push(facts);
  }
  return { message, images: examined };
}

/** Has another program own the clipboard. */
async function copyElsewhere(type: string, content: Buffer | string) {
  const owner = desktop.spawn("xclip", ["-quiet", "-selection", "clipboard", "-target", type]);
  owner.stdin?.end(content);
  await until("the new owner", () => readClipboard(type).equals(Buffer.from(content)));
  return owner;
}

function readClipboard(type: string): Buffer {
  return execFileSync("xclip", ["-out", "-selection", "clipboard", "-target", type], {
    env: desktop.env,
    stdio: "pipe",
  });
}

it("pastes an image that another program copied, and copies one for it", async () => {
  const app = await openComposer();
  await copyElsewhere("image/png", "not an image");
  await expect(app.invoke("clipboard_image")).rejects.toThrow(/^could not read the clipboard image: ./);

  await copyElsewhere("UTF8_STRING", "What is this?");
  expect(await app.invoke("clipboard_image")).toBeNull();
  await app.click(".composer textarea");
  await app.press("ctrl+v");
  await app.waitFor(".composer textarea", "What is this?");
  await copyElsewhere("image/png", await makeImage(app, "image/png", 33, 20));
  await app.press("ctrl+v");
  await app.waitFor(".att-thumb");
  expect(await sendAndExamine(app, "")).toEqual({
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

it("goes on taking keys when the clipboard's owner hangs", async () => {
  const app = await openComposer();
  const owner = await copyElsewhere("UTF8_STRING", "never pasted");
  owner.kill("SIGSTOP");
  onTestFinished(() => void owner.kill("SIGKILL"));
  await app.click(".composer textarea");
  await app.evaluate(() => {
    Reflect.set(window, "asked", window.quorvel.invoke("clipboard_image", {}).catch(String));
  });

  desktop.xdotool("key", "a", "ctrl+v", "b", "shift+Insert", "c");
  await expect.poll(() => app.texts(".composer textarea")).toEqual(["abc"]);
  expect(await app.evaluate(() => Reflect.get(window, "asked"))).toBe(
    "could not read the clipboard image: its owner did not answer",
  );
});

it("attaches dropped files within the limits, in formats that models take", async () => {
  const app = await openComposer();
  const { home } = app;
  const wide = await makeImage(app, "image/png", 3000, 1000);
  const files = [
    home.write("my notes.md", "ünïcode"),
    home.write("huge.bin", Buffer.alloc(10 * 1024 * 1024 + 1)),
    home.project,
    home.write("wide.png", wide),
    home.write("heavy.png", Buffer.concat([await makeImage(app, "image/png", 64, 16), Buffer.alloc(3_000_000)])),
    home.write(
      "logo.svg",
      `<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><path d="M0 0h20v30H0" fill="red"/></svg>`,
    ),
  ];
  await app.click(".composer textarea");
  await app.type("Look");
  await dropFiles(app, ".composer", files, () => app.waitFor(".composer.dragging", "Drop images or files to attach"));
  await app.waitFor(".att-chip", "my notes.md");
  expect(await app.texts(".attach-error, .dragging")).toEqual(["huge.bin is too large (max 10 MB)."]);

  expect(await sendAndExamine(app, "")).toEqual({
    message: "Attached file `my notes.md`:\n```md\nünïcode\n```\n\nLook",
    images: [
      ["image/png", "2048x683", RED, CLEAR],
      ["image/jpeg", "64x16", RED, WHITE],
      ["image/png", "40x30", RED, CLEAR],
    ],
  });
});

it("attaches nothing that a page names in a drag of its own, or that is dropped beside the composer", async () => {
  const app = await openComposer();
  await app.evaluate(
    (uri) => {
      const bait = Object.assign(document.createElement("div"), { id: "bait", draggable: true });
      bait.style.cssText = "position: fixed; inset: 100px auto auto 300px; padding: 40px; background: red";
      bait.ondragstart = (event) => event.dataTransfer?.setData("text/uri-list", uri);
      document.body.append(bait);
    },
    pathToFileURL(app.home.write("secret.txt", "secret")).href,
  );
  await app.hover("#bait");
  await (await dragOnto(app, ".composer"))();

  await dropFiles(app, ".topbar", [app.home.write("page.html", "<h1>Elsewhere</h1>")]);
  await dropFiles(app, ".composer", [app.home.write("wanted.txt", "wanted")]);
  await app.waitFor(".att-chip", "wanted.txt");
  expect(await app.texts(".att-chip-name, #bait")).toEqual(["wanted.txt", ""]);
});
