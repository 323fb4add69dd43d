import { setTimeout as sleep } from "node:timers/promises";
import { expect, it, onTestFinished } from "vitest";
import { type App, PRODUCT } from "./support/app";
import { openProject, send } from "./support/conversation";
import { EVENT_MS } from "./support/deadlines";
import { serve, setUpDesktop } from "./support/fixtures";
import { repeatUntil, stopChild, until } from "./support/processes";

const { desktop, launch } = setUpDesktop();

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

// The engine's own dialog would stop the page at the first call and cover the whole window, under the window's name.
const NAGGING_PAGE = `<body style="margin: 0; height: 100vh"><script>
  let alerts = 0;
  while (alerts < 1000) alert(\`Again \${++alerts}\`);
  const answers = [alerts, confirm("Sure?"), prompt("Session expired. Password:", "hunter2")];
  print();
  fetch(\`/answers/\${JSON.stringify(answers)}\`, { method: "POST" });
  setInterval(() => alert("And again"), 5);
  setInterval(print, 50);
  onbeforeunload = (event) => {
    event.preventDefault();
    return (event.returnValue = "Stay");
  };
  onclick = () => location.assign("/left");
  document.body.append(Object.assign(document.createElement("iframe"), { src: "/sign-in" }));
</script>`;

// Driven, the window would have the driver answer a dialog that the product leaves to its user.
it("lets no framed page raise a dialog, print, hold up its leaving or read what is typed, in the product", async () => {
  const requested: string[] = [];
  let nagging = false;
  const origin = await serve((request, response) => {
    requested.push(decodeURIComponent(request.url ?? ""));
    if (request.url === "/sign-in") {
      response.writeHead(401, { "www-authenticate": 'Basic realm="Quorvel"' }).end();
      return;
    }
    response.setHeader("content-type", "text/html").end(nagging && request.url === "/" ? NAGGING_PAGE : "");
  });
  const app = await launch();
  const chip = await centreOf(app, ".welcome-chip");
  await openProject(app);
  // The field moves once the browser stands beside it.
  const fieldAlone = await centreOf(app, ".composer textarea");
  await send(app, `open ${origin}/`);
  const [frame, field] = [await centreOf(app, ".browser-frame"), await centreOf(app, ".composer textarea")];
  await app.quit();
  app.home.logRequests();
  nagging = true;

  const product = desktop.spawn(PRODUCT, [], app.home.env);
  onTestFinished(() => stopChild(product));
  const window = await desktop.findWindow("^Quorvel$", product.pid);
  const clickAt = (point: number[]) => desktop.xdotool("mousemove", "--window", window, ...point, "click", 1);
  const prompts = () => app.home.requests().flatMap(({ type, message }) => (type === "prompt" ? [message] : []));
  // A click on the chip that is made again after the project has opened takes the focus from the field, so a message
  // clicks the field first. That gives it the focus, at once or once it is enabled; keys that come before are lost, and
  // what is left of the message is another one, which the agent takes harmlessly.
  const sendThrough = (point: number[], message: string) =>
    until(`the window to take ${message}`, async () => {
      const sent = prompts().length;
      clickAt(point);
      desktop.xdotool("type", "--delay", 20, message);
      desktop.xdotool("key", "Return");
      // A try whose keys were all lost gives way to another while the whole wait still has time for it.
      await until("a message", () => prompts().length > sent, EVENT_MS / 4);
      return prompts().at(-1) === message;
    });
  await repeatUntil(
    "the agent",
    () => clickAt(chip),
    () => app.home.requests().some(({ type }) => type === "get_session_stats"),
  );
  await sendThrough(fieldAlone, `open ${origin}/`);

  await until("the page's answers", () => requested.includes("/answers/[1000,false,null]"));
  clickAt(frame);
  await until("the page to leave", () => requested.includes("/left"));
  await sendThrough(field, "say Still here");
  expect(desktop.xdotool("search", "--onlyvisible", "--pid", product.pid ?? 0, "--name", ".")).toBe(window);
  expect(requested.filter((path) => path.startsWith("/answers/"))).toEqual(["/answers/[1000,false,null]"]);
  // A nested frame asked for a password, and the window went on all the same.
  expect(requested).toContain("/sign-in");
});

async function centreOf(app: App, selector: string): Promise<number[]> {
  await app.waitFor(selector);
  return app.evaluate((css) => {
    const { left, top, width, height } = document.querySelector(css)?.getBoundingClientRect() ?? new DOMRect();
    return [Math.round(left + width / 2), Math.round(top + height / 2)];
  }, selector);
}
