import { setTimeout as sleep } from "node:timers/promises";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { serve, setUpDesktop } from "./support/fixtures";

const { launch } = setUpDesktop();

const HOSTILE_PAGE = `<body><script>
  const post = (message) => webkit.messageHandlers.quorvel.postMessage(message).catch(() => {});
  const call = '"window_toggle_maximize"\\n{}';
  const inner = document.createElement("iframe");
  inner.src = "quorvel://app/index.html";
  document.body.append(inner);
  window.open("/popup");
  Promise.all([call, "x".repeat(32) + call, { name: "window_toggle_maximize" }, null].map(post)).then(() =>
    setTimeout(() => parent.postMessage({ bridge: "quorvel" in window }, "*"), 300));
</script>`;

const isSameDocument = (app: App) => app.evaluate(() => "marked" in window && location.href);

it("refuses unknown commands, malformed messages and the plugins it has not granted", async () => {
  const app = await launch();
  for (const name of ["Window_close", "window_close ", "", "a\nb"]) {
    await expect(app.invoke(name)).rejects.toThrow(`Command ${name} not found`);
  }
  await expect(app.invoke("plugin:opener|open_url", { url: "http://localhost/" })).rejects.toThrow("not allowed");
  await expect(app.evaluate(() => confirm("Sure?"))).rejects.toThrow("not allowed");
  await app.evaluate(() => {
    alert("shows nothing, or the next call would never be answered");
    for (const message of ["", "{", 7, {}]) Reflect.get(window, "webkit").messageHandlers.quorvel.postMessage(message);
  });
  expect(await app.invoke("window_is_maximized", { ignored: "\ud83d" })).toBe(false);
});

it("runs no inline script and makes no request of its own", async () => {
  const requested: unknown[] = [];
  const origin = await serve((request, response) => response.end(`${requested.push(request.url)}`));
  const app = await launch();
  const outcome = await app.evaluate(async (remote) => {
    document.body.appendChild(document.createElement("script")).textContent = "window.injected = true";
    const loads = (src: string) =>
      Object.assign(new Image(), { src })
        .decode()
        .then(
          () => true,
          () => false,
        );
    return {
      script: "injected" in window,
      remoteImage: await loads(`${remote}/image.png`),
      dataImage: await loads("data:image/gif;base64,R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw=="),
      fetch: await fetch(remote, { mode: "no-cors" }).then(
        () => true,
        () => false,
      ),
    };
  }, origin);
  expect(outcome).toEqual({ script: false, remoteImage: false, dataImage: true, fetch: false });
  expect(requested).toEqual([]);
});

it("gives a hostile frame neither a command, the application's scheme nor a window", async () => {
  const requested: unknown[] = [];
  const origin = await serve((request, response) => {
    requested.push(request.url);
    response.setHeader("content-type", "text/html").end(HOSTILE_PAGE);
  });
  const app = await launch();
  const report = await app.evaluate((src) => {
    document.body.append(Object.assign(document.createElement("iframe"), { src }));
    return new Promise((resolve) => addEventListener("message", ({ data }) => resolve(data)));
  }, origin);
  expect(report).toEqual({ bridge: false });
  // A frame of the application's own origin is one whose document the top frame can reach, and the other way round.
  await expect(app.evaluate(() => frames[0]?.frames[0]?.document.title)).rejects.toThrow("SecurityError");
  expect(await app.invoke("window_is_maximized")).toBe(false);
  expect(requested).not.toContain("/popup");
});

it("never lets the top frame leave the page", async () => {
  const origin = await serve((_request, response) => response.setHeader("content-type", "text/html").end("elsewhere"));
  const app = await launch();
  await app.evaluate(() => Reflect.set(window, "marked", true));
  const page = "quorvel://app/index.html";
  for (const address of [
    origin,
    "http://127.0.0.1:9/",
    "http://127.0.0.1:1/",
    "about:blank",
    "data:text/html,x",
    "file:///etc/passwd",
    page,
  ]) {
    await app.evaluate((href) => void setTimeout(() => location.assign(href)), address);
    await sleep(400);
    expect(await isSameDocument(app), address).toBe(page);
  }
});
