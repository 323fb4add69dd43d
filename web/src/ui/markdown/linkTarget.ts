import { extensionOf } from "../../base/paths";
import { endWithout, forwardFinder, LETTERS, oncePerStretch } from "./scanning";

type Risk = "executable" | "download";

export type FileTarget =
  { type: "page"; path: string; risk: "file" } | { type: "path"; path: string; risk: Risk | "file" };
/** What a click on a link opens. `local` marks a loopback address without a risk. */
export type LinkTarget = FileTarget | { type: "url"; url: string; risk: Risk | undefined; local: boolean };

const MAX_LINK_LENGTH = 2048;

const words = (list: string): ReadonlySet<string> => new Set(list.split(/\s+/));

const EXECUTABLE_EXTENSIONS = words(`appimage deb rpm exe msi msix msixbundle dmg pkg apk ipa run bin sh bash zsh fish
  bat cmd ps1 psm1 vbs vbe scr com cpl jar app command desktop dll so dylib elf`);
const DOWNLOAD_EXTENSIONS = words(`zip tar gz tgz bz2 xz 7z rar iso img pdf doc docx xls xlsx ppt pptx csv mp3 mp4 mov
  avi mkv wav flac wasm vsix nupkg whl gem crx xpi`);
const PAGE_EXTENSIONS = words("html htm");
const SYSTEM_FOLDERS = words(`home users tmp var etc usr opt mnt srv root bin sbin lib lib64 dev proc sys run media
  volumes applications library system private`);
const LOOPBACK_HOSTS = words("localhost 127.0.0.1 [::1]");

/** The extensions that make a link of a bare file name. */
export const LINKED_EXTENSIONS: ReadonlySet<string> = new Set([
  ...EXECUTABLE_EXTENSIONS,
  ...DOWNLOAD_EXTENSIONS,
  ...PAGE_EXTENSIONS,
]);

const WEB_ADDRESS = /^https?:\/\/\S+$/i;
const LETTER = new RegExp(`[${LETTERS}]`);
const CONTROL_CHARACTER = /[^ -~\u0080-\uffff]/;
/** Everything up to the last of the things that no path holds. */
const UP_TO_FORBIDDEN = /^.*(?:[^!-~\u0080-\uffff]|[\s<>"'`]|:(?=\/\/))/s;
const SEPARATOR = /[/\\]/g;
/** The separator before a segment other than "", "." and "..". */
const BEFORE_NAMED_SEGMENT = /[/\\](?!\.{0,2}(?:[/\\]|$))/g;
const QUERY_START = /[?#]/g;
const ROOT = /[a-z]:[/\\]|~[/\\]|\.\.?[/\\]|\/\/?|\\\\|-|/iy;

function linkExtension(path: string): string {
  return extensionOf(path.split(/[?#]/, 1)[0] ?? "").toLowerCase();
}

function riskOf(extension: string): Risk | undefined {
  if (EXECUTABLE_EXTENSIONS.has(extension)) return "executable";
  return DOWNLOAD_EXTENSIONS.has(extension) ? "download" : undefined;
}

function fileTarget(path: string): FileTarget {
  const extension = linkExtension(path);
  if (PAGE_EXTENSIONS.has(extension)) return { type: "page", path, risk: "file" };
  return { type: "path", path, risk: riskOf(extension) ?? "file" };
}

function classifyUrl(url: string): LinkTarget {
  const path = /^[^/]*\/\/[^/?#]*([^?#]*)/.exec(url)?.[1] ?? "";
  const risk = riskOf(linkExtension(path)) ?? (/\/releases\/download\//i.test(path) ? "download" : undefined);
  const parsed = !risk && URL.canParse(url) ? new URL(url) : undefined;
  const local = parsed !== undefined && !parsed.username && !parsed.password && LOOPBACK_HOSTS.has(parsed.hostname);
  return { type: "url", url, risk, local };
}

function classifyFileUrl(encoded: string): FileTarget | undefined {
  try {
    const path = decodeURIComponent(encoded);
    return path.startsWith("/") && !CONTROL_CHARACTER.test(path) ? fileTarget(path) : undefined;
  } catch {
    return undefined;
  }
}

interface Segment {
  start: number;
  end: number;
}

function isNamed(text: string, start: number, end: number): boolean {
  return end - start > 2 || (end > start && !"..".startsWith(text.slice(start, end)));
}

/** Up to three segments other than "." and "..", last first. No rule counts further. */
function lastNamedSegments(path: string): Segment[] {
  const segments: Segment[] = [];
  for (let end = path.length; end > 0 && segments.length < 3; ) {
    let start = end;
    while (start > 0 && path[start - 1] !== "/" && path[start - 1] !== "\\") start--;
    if (isNamed(path, start, end)) segments.push({ start, end });
    end = endWithout("/\\", path, start);
  }
  return segments;
}

/**
 * Judges whether `candidate`, from a given position on, reads as a file path. A search in running text retries a
 * refused candidate one character further each time, so whatever its tails share is worked out once and each answer
 * takes constant time. Positions must never decrease.
 */
export function pathTailClassifier(candidate: string): (start: number) => FileTarget | undefined {
  const skipped = Math.max(0, candidate.length - MAX_LINK_LENGTH);
  const text = candidate.slice(skipped);
  const earliest = /[/\\]/.test(text.slice(-1)) ? text.length : (UP_TO_FORBIDDEN.exec(text)?.[0].length ?? 0);
  const segments = lastNamedSegments(text);
  const lastName = text.slice(segments[0]?.start, segments[0]?.end);
  const endsInFileName = LETTER.test(lastName) && /[-_.]/.test(lastName);
  const nextNamedSegment = forwardFinder(text, BEFORE_NAMED_SEGMENT);
  const nextQuery = forwardFinder(text, QUERY_START);
  const segmentEnd = forwardFinder(text, SEPARATOR);
  const isSystemFolder = oncePerStretch((start, end) => SYSTEM_FOLDERS.has(text.slice(start, end).toLowerCase()));
  const extensionBefore = oncePerStretch((start, end) => {
    const name = extensionOf(text.slice(start, end));
    return {
      dot: name ? end - name.length - 1 : -1,
      linked: LINKED_EXTENSIONS.has(name.toLowerCase()),
      lettered: LETTER.test(name),
    };
  });

  function accepts(start: number): boolean {
    let count = 0;
    for (const segment of segments) if (isNamed(text, Math.max(start, segment.start), segment.end)) count++;
    if (count === 0) return false;
    const extension = extensionBefore(start, nextQuery(start));
    const hasExtension = extension.dot > start;
    ROOT.lastIndex = start;
    const root = ROOT.exec(text)?.[0] ?? "";
    if (root === "-" || root === "//" || root === "\\\\") return false;
    if (root === "/") {
      if ((hasExtension && extension.lettered) || (count >= 3 && endsInFileName)) return true;
      const first = nextNamedSegment(start) + 1;
      return count >= 2 && isSystemFolder(first, segmentEnd(first));
    }
    if (root.startsWith(".")) return true;
    if (root.startsWith("~")) return count >= 2;
    if (root) return count >= 2 || hasExtension;
    return (hasExtension && extension.linked) || (count >= 2 && endsInFileName);
  }

  return (position) => {
    const start = position - skipped;
    return start >= earliest && accepts(start) ? fileTarget(text.slice(start)) : undefined;
  };
}

function classifyPath(candidate: string): FileTarget | undefined {
  const fileScheme = /^file:\/\/(?:localhost)?/i.exec(candidate)?.[0];
  return fileScheme ? classifyFileUrl(candidate.slice(fileScheme.length)) : pathTailClassifier(candidate)(0);
}

/** What the whole of a code span or of a link's address points to, if anything. */
export function detectLinkTarget(text: string): LinkTarget | undefined {
  const candidate = text.trim();
  if (candidate.length > MAX_LINK_LENGTH) return undefined;
  return WEB_ADDRESS.test(candidate) ? classifyUrl(candidate) : classifyPath(candidate);
}

/** The target's address or path. */
export function locationOf(target: LinkTarget): string {
  return target.type === "url" ? target.url : target.path;
}
