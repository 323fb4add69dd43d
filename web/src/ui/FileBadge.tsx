const STYLES = new Map([
  ["MD", "file-badge-md"],
  ["TXT", "file-badge-md"],
  ["TS", "file-badge-code"],
  ["TSX", "file-badge-code"],
  ["JS", "file-badge-code"],
  ["JSX", "file-badge-code"],
]);

/** `extension` comes without its dot and is empty for a file that has none. The file's name must stand beside it. */
export function FileBadge({ extension }: { extension: string }) {
  const letters = [...extension.toUpperCase()].slice(0, 3).join("") || "DOC";
  return (
    <span className={`file-badge ${STYLES.get(letters) ?? "file-badge-generic"}`} aria-hidden="true">
      {letters === "MD" ? "M↓" : letters}
    </span>
  );
}
