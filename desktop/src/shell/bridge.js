// The page's end of the bridge. The shell runs it in the top frame before any other script and calls this function
// with the page's address and the secret, which then lives in this closure alone.

/** What begins a message of the page's colours, where a command's name would stand. */
const COLOURS = "colours\n";

const hexByte = (value) => Number(value).toString(16).padStart(2, "0");

/** A computed colour as `#rrggbb` when it is opaque, else null. */
function opaqueHex(colour) {
  const channels = /^rgb\((\d+), (\d+), (\d+)\)$/.exec(colour)?.slice(1);
  return channels ? `#${channels.map(hexByte).join("")}` : null;
}

/**
 * The body's colour and the screen's, the outermost layer inside it that paints (at the start, the loading screen,
 * which is darker than the body), as `#rrggbb #rrggbb`; undefined when the body's is not opaque. The shell asks for
 * them at the start, as `__quorvelPageColours`, and is told of every change afterwards.
 */
function pageColours() {
  const colourOf = (element) => opaqueHex(getComputedStyle(element).backgroundColor);
  const page = colourOf(document.body);
  if (!page) return undefined;
  let screen = null;
  for (let layer = document.body.firstElementChild; layer && !screen; layer = layer.firstElementChild) {
    screen = colourOf(layer);
  }
  return `${page} ${screen ?? page}`;
}

// biome-ignore lint/correctness/noUnusedVariables: called by the text that bridge.cpp appends
function installBridge(pageUrl, secret) {
  if (location.href !== pageUrl) return;

  const channel = window.webkit.messageHandlers.quorvel;
  const listeners = new Map();

  // The native side speaks UTF-8, in which half a surrogate pair cannot be written.
  const wellFormed = (_key, value) => (typeof value === "string" ? value.toWellFormed() : value);

  async function invoke(name, args) {
    let message;
    try {
      message = `${secret}${JSON.stringify(String(name), wellFormed)}\n${JSON.stringify(args ?? {}, wellFormed)}`;
    } catch (error) {
      throw String(error);
    }
    const answer = JSON.parse(await channel.postMessage(message));
    if ("error" in answer) throw answer.error;
    return answer.value;
  }

  async function listen(event, handler) {
    const listener = { handler };
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(listener);
    return () => void listeners.get(event).delete(listener);
  }

  const slices = [];

  function deliver(slice, last) {
    slices.push(slice);
    if (!last) return;
    const batch = slices.splice(0).join("");
    for (const [event, payload] of JSON.parse(batch)) {
      for (const { handler } of listeners.get(event) ?? []) {
        try {
          handler(payload);
        } catch (error) {
          reportError(error);
        }
      }
    }
  }

  // The shell paints where the page has not yet, as where the window has just grown, in the page's colours. It asks
  // for them once the page has loaded. Choosing a theme or a palette, and the desktop's colour scheme under the system
  // theme, change them while the page stays, so from then on each change is passed on.
  addEventListener("load", () => {
    let told = pageColours();
    const tell = () => {
      const colours = pageColours();
      if (colours === undefined || colours === told) return;
      told = colours;
      channel.postMessage(`${secret}${COLOURS}${colours}`).catch(() => {});
    };
    new MutationObserver(tell).observe(document.documentElement, { attributes: true });
    matchMedia("(prefers-color-scheme: dark)").addEventListener("change", tell);
  });

  Object.defineProperty(window, "quorvel", { value: Object.freeze({ invoke, listen }) });
  Object.defineProperty(window, "__quorvelDeliver", { value: deliver });
  Object.defineProperty(window, "__quorvelPageColours", { value: pageColours });

  // Message boxes and the opener are plugin commands that the window is not granted. So `alert` shows nothing, the
  // promise of `confirm` is rejected, and a link that would leave for another window opens nothing.
  window.alert = (message) => void invoke("plugin:dialog|message", { message: String(message) }).catch(() => {});
  window.confirm = (message) => invoke("plugin:dialog|confirm", { message: String(message) });

  window.addEventListener("click", (click) => {
    if (click.defaultPrevented || click.button !== 0 || click.metaKey || click.altKey) return;
    const link = click.composedPath().find((node) => node instanceof HTMLAnchorElement);
    if (!link || !["http:", "https:", "mailto:", "tel:"].includes(link.protocol)) return;
    const target = link.target || document.querySelector("base")?.target;
    if (target !== "_blank" && !click.ctrlKey && !click.shiftKey) return;
    click.preventDefault();
    invoke("plugin:opener|open_url", { url: link.href }).catch(() => {});
  });
}
