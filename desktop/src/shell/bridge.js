// The page's end of the bridge. The shell runs it in the top frame before any other script and calls this function
// with the page's address and the secret, which then lives in this closure alone.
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

  Object.defineProperty(window, "quorvel", { value: Object.freeze({ invoke, listen }) });
  Object.defineProperty(window, "__quorvelDeliver", { value: deliver });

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
