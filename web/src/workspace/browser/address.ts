// The in-app browser's address policy. A framed page of the application's own origin could reach the command bridge,
// so every address passes through here before it is framed.
import { isHtmlPath } from "../../base/paths";

export type RefusalReason = "empty" | "invalid" | "scheme" | "unknown" | "credentials" | "app";

export type AddressResult =
  { kind: "url"; url: string } | { kind: "file"; path: string } | { kind: "refused"; reason: RefusalReason };

const MAX_ADDRESS_LENGTH = 2048;
const DEV_SERVER_PORT = "1420";
/** The host of `quorvel://app`. Names that end in it are not ours: ".app" is a public top-level domain. */
const PAGE_HOST = "app";
const BRIDGE_HOST = "ipc.localhost";
const LOOPBACK_HOSTS = ["localhost", "127.0.0.1", "[::1]"];

const LABEL = "[a-z0-9]+(?:-+[a-z0-9]+)*";
const DOMAIN = `${LABEL}(?:\\.${LABEL})+`;
const PORT_AND_REST = "(?::\\d{1,5})?(?:[/?#]|$)";
const LOOPBACK_ADDRESS = new RegExp(`^(?:localhost|127\\.0\\.0\\.1|\\[::1\\])${PORT_AND_REST}`, "i");
const DOMAIN_ADDRESS = new RegExp(`^${DOMAIN}${PORT_AND_REST}`, "i");
const HOST_PATH = new RegExp(`^${DOMAIN}/`, "i");
const DRIVE_PATH = /^[a-z]:[\\/]/i;
const SCHEME = /^[a-z][a-z0-9+.-]*:/i;

/** True for whatever the application itself may be served from. */
export function isAppOrigin(url: URL, ownOrigin?: string): boolean {
  if (url.protocol !== "http:" && url.protocol !== "https:") return true;
  const host = url.hostname;
  if (host === PAGE_HOST || host === BRIDGE_HOST || host.endsWith(`.${BRIDGE_HOST}`)) return true;
  if (LOOPBACK_HOSTS.includes(host) && url.port === DEV_SERVER_PORT) return true;
  return url.origin === ownOrigin;
}

function refused(reason: RefusalReason): AddressResult {
  return { kind: "refused", reason };
}

function resolveUrl(address: string, ownOrigin: string | undefined): AddressResult {
  if (!URL.canParse(address)) return refused("invalid");
  const url = new URL(address);
  if (url.username || url.password) return refused("credentials");
  if (isAppOrigin(url, ownOrigin)) return refused("app");
  return { kind: "url", url: url.href };
}

/** What a typed or clicked address means: a web page, a project file for the preview server, or a refusal. */
export function resolveAddress(text: string, ownOrigin?: string): AddressResult {
  const address = text.trim();
  if (!address) return refused("empty");
  if (address.length > MAX_ADDRESS_LENGTH) return refused("invalid");
  if (/^https?:\/\//i.test(address)) return resolveUrl(address, ownOrigin);
  if (LOOPBACK_ADDRESS.test(address)) return resolveUrl(`http://${address}`, ownOrigin);

  const [path = ""] = address.split(/[?#]/, 1);
  if (isHtmlPath(path) && !HOST_PATH.test(path)) return { kind: "file", path };
  if (DOMAIN_ADDRESS.test(address)) return resolveUrl(`https://${address}`, ownOrigin);
  return refused(SCHEME.test(address) && !DRIVE_PATH.test(address) ? "scheme" : "unknown");
}

/** The address in normalised form when it may be framed. Nothing else is ever put into the frame. */
export function frameableUrl(address: string, ownOrigin?: string): string | undefined {
  if (address.length > MAX_ADDRESS_LENGTH) return undefined;
  const result = resolveUrl(address, ownOrigin);
  return result.kind === "url" ? result.url : undefined;
}
