import { pathToFileURL } from "node:url";
import { expect, it } from "vitest";
import { PRODUCT } from "./support/app";
import { openProject } from "./support/conversation";
import { dragOnto, dropFiles } from "./support/drag";
import { setUpDesktop } from "./support/fixtures";
import { CLEAR, makeImage, RED, sendAndExamine, WHITE } from "./support/images";
import { repeatUntil } from "./support/processes";

const { desktop, launch } = setUpDesktop();

it("attaches dropped files within the limits, in formats that models take", async () => {
  const app = await launch();
  await openProject(app);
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

  expect(await sendAndExamine(app)).toEqual({
    message: "Attached file `my notes.md`:\n```md\nünïcode\n```\n\nLook",
    images: [
      ["image/png", "2048x683", RED, CLEAR],
      ["image/jpeg", "64x16", RED, WHITE],
      ["image/png", "40x30", RED, CLEAR],
    ],
  });
});

it("attaches nothing that a page names in a drag of its own, or that is dropped beside the composer", async () => {
  const app = await launch();
  await openProject(app);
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

// A driven window never shows the chooser, so it only tells where to click in the product's.
it("offers the accepted kinds of file in the chooser", async () => {
  const app = await launch();
  const { home } = app;
  await openProject(app);
  const [folder = [], upload = [], field = []] = await app.evaluate(() =>
    [".folder-btn", ".composer-left .icon-btn", ".composer textarea"].map((selector) => {
      const { x, y } = document.querySelector(selector)?.getBoundingClientRect() ?? new DOMRect();
      return [Math.round(x) + 12, Math.round(y) + 12];
    }),
  );
  await app.quit();
  home.logRequests();
  home.write("Desktop/NOTES.MD", "picked");
  home.write("Desktop/archive.zip", "not offered");

  const window = await desktop.findWindow("^Quorvel$", desktop.spawn(PRODUCT, [], home.env).pid);
  const click = (point: number[]) => desktop.xdotool("mousemove", "--window", window, ...point, "click", 1);
  const choosing = () => desktop.xdotool("getactivewindow", "getwindowname") !== "Quorvel";
  await repeatUntil(
    "the agent",
    () => click(folder),
    () => home.requests().some(({ type }) => type === "get_session_stats"),
  );
  await repeatUntil("the chooser", () => click(upload), choosing);
  // Each try goes to the Desktop folder again: a key that came before the chooser was ready to take it is lost, and
  // Open on all of the first folder's entries would only step into a folder.
  await repeatUntil(
    "the choice",
    () => desktop.xdotool("key", "alt+d", "ctrl+a", "alt+o"),
    () => !choosing(),
  );
  const prompt = () => home.requests().find(({ type }) => type === "prompt");
  // The field takes the focus once the file has been read, which on a busy machine can come after the key: a Return
  // that met the upload button would open the chooser again.
  await repeatUntil(
    "the message",
    () => {
      click(field);
      desktop.xdotool("key", "Return");
    },
    prompt,
  );
  expect(prompt()?.message).toBe("Attached file `NOTES.MD`:\n```MD\npicked\n```");
});
