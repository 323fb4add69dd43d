/** The last segment of a path, with either kind of slash; the path itself when it has none. */
export function basename(path: string): string {
  return path.split(/[/\\]/).findLast((segment) => segment !== "") ?? path;
}

/** Whether a path or an address names a web page, whatever query or fragment follows. */
export function isHtmlPath(path: string): boolean {
  const [beforeQuery = ""] = path.split(/[?#]/, 1);
  return /\.html?$/i.test(beforeQuery);
}

/** What follows the last dot of the text after the last slash. Empty when there is no dot, or only a leading one. */
export function extensionOf(path: string): string {
  const name = path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1) : "";
}
