// Plain functions rather than components: a long answer has tens of thousands of inline nodes.
import type { MouseEvent, ReactNode } from "react";
import { openInSystemBrowser } from "../../backend/commands";
import { classNames } from "../classNames";
import { IconFile } from "../icons";
import { LongText } from "../longText/LongText";
import { PLAIN_PARAGRAPH } from "./blocks";
import type { InlineNode } from "./inline";
import { detectLinkTarget, type LinkTarget, locationOf } from "./linkTarget";
import { findPathsInText } from "./pathsInText";

export interface LinkOpener {
  hasBrowser: boolean;
  open: (target: LinkTarget) => void;
}

/** An ordinary web address is no file link: it goes straight to the system's browser. */
function isFileLink(target: LinkTarget, links: LinkOpener): boolean {
  return target.type !== "url" || target.risk !== undefined || (target.local && links.hasBrowser);
}

function fileLink(target: LinkTarget, label: ReactNode, key: number, links: LinkOpener): ReactNode {
  return (
    <button
      key={key}
      type="button"
      className={classNames(
        "md-file-link",
        target.risk === "executable" && "md-file-link-exec",
        target.type === "url" && "md-file-link-url",
      )}
      title={locationOf(target)}
      onClick={() => links.open(target)}
    >
      <IconFile size={12} />
      {label}
    </button>
  );
}

function webLink(url: string, label: ReactNode, key: number): ReactNode {
  const open = (event: MouseEvent) => {
    event.preventDefault();
    openInSystemBrowser(url);
  };
  return (
    <a key={key} href={url} title={url} onClick={open}>
      {label}
    </a>
  );
}

function renderNode(node: InlineNode, key: number, links: LinkOpener | undefined): ReactNode {
  switch (node.kind) {
    case "text": {
      // Only a text longer than markdown is kept for is cut into pieces: a shorter one shows in one box, as the rest
      // of its paragraph does, so that no piece begins a line of its own.
      if (node.text.length > PLAIN_PARAGRAPH) return <LongText key={key} text={node.text} />;
      if (!links) return node.text;
      const pieces = findPathsInText(node.text);
      if (pieces[0] === node.text) return node.text;
      return pieces.map((piece, at) =>
        typeof piece === "string" ? piece : fileLink(piece.target, piece.raw, at, links),
      );
    }
    case "code": {
      const target = links && detectLinkTarget(node.text);
      return target && isFileLink(target, links) ? (
        fileLink(target, node.text, key, links)
      ) : (
        <code key={key}>{node.text}</code>
      );
    }
    case "strong":
      return <strong key={key}>{renderInline(node.children, links)}</strong>;
    case "em":
      return <em key={key}>{renderInline(node.children, links)}</em>;
    case "link": {
      const label = renderInline(node.children, undefined);
      const target = links && detectLinkTarget(node.url);
      if (!target) return label;
      return isFileLink(target, links) ? fileLink(target, label, key, links) : webLink(locationOf(target), label, key);
    }
  }
}

/** Without `links`, as inside a link's own text, nothing becomes clickable. */
export function renderInline(nodes: readonly InlineNode[], links: LinkOpener | undefined): ReactNode {
  return nodes.map((node, key) => renderNode(node, key, links));
}
