import { createElement, memo, type ReactNode, useMemo, useState } from "react";
import { LongText } from "../longText/LongText";
import { SCROLLABLE } from "../scrollable";
import { growingMarkdownParser, type MarkdownBlock, withLineFeeds } from "./blocks";
import { affordableBlocks } from "./budget";
import { CodeBlock } from "./CodeBlock";
import type { InlineNode } from "./inline";
import { LinkWarningModal } from "./LinkWarningModal";
import { type LinkTarget, locationOf } from "./linkTarget";
import { type LinkOpener, renderInline } from "./renderInline";

function renderEach(tag: "li" | "th" | "td", contents: InlineNode[][], links: LinkOpener): ReactNode {
  return contents.map((nodes, key) => createElement(tag, { key }, renderInline(nodes, links)));
}

const Block = memo(function Block({ block, links }: { block: MarkdownBlock; links: LinkOpener }) {
  switch (block.kind) {
    case "code":
      return <CodeBlock lang={block.lang} text={block.text} />;
    case "heading":
      // One level down: an answer is never the page's title.
      return createElement(`h${Math.min(block.level + 1, 6)}`, null, renderInline(block.children, links));
    case "rule":
      return <hr />;
    case "table":
      return (
        <div className="table-wrap" {...SCROLLABLE}>
          <table>
            <thead>
              <tr>{renderEach("th", block.head, links)}</tr>
            </thead>
            <tbody>
              {block.rows.map((cells, key) => createElement("tr", { key }, renderEach("td", cells, links)))}
            </tbody>
          </table>
        </div>
      );
    case "list": {
      const items = renderEach("li", block.items, links);
      return block.ordered ? <ol start={block.start}>{items}</ol> : <ul>{items}</ul>;
    }
    case "quote":
      return <blockquote>{renderInline(block.children, links)}</blockquote>;
    case "paragraph":
      return <p>{renderInline(block.children, links)}</p>;
  }
});

interface MarkdownViewProps {
  text: string;
  /** The folder against which relative paths are opened. */
  cwd?: string | null;
  /** Opens a local address or an HTML file in the in-app browser. Keep it stable: a new one renders every block anew. */
  onOpenBrowser?: (addressOrPath: string) => void;
}

/** Nothing in the text is ever taken as HTML. While the text grows, its finished blocks are left untouched. */
export const MarkdownView = memo(function MarkdownView({ text, cwd, onOpenBrowser }: MarkdownViewProps) {
  const [parse] = useState(growingMarkdownParser);
  const [warning, setWarning] = useState<LinkTarget>();
  const links = useMemo<LinkOpener>(
    () => ({
      hasBrowser: onOpenBrowser !== undefined,
      open(target) {
        const browsable = target.type === "page" || (target.type === "url" && target.local);
        if (browsable && onOpenBrowser) onOpenBrowser(locationOf(target));
        else setWarning(target);
      },
    }),
    [onOpenBrowser],
  );
  const content = useMemo(() => {
    const blocks = parse(text);
    const shown = affordableBlocks(blocks);
    const rest = blocks[shown];
    return (
      <>
        {blocks.slice(0, shown).map(({ block, start }) => (
          <Block key={start} block={block} links={links} />
        ))}
        {rest && (
          <p className="md-plain">
            <LongText text={withLineFeeds(text).slice(rest.start)} />
          </p>
        )}
      </>
    );
  }, [parse, text, links]);
  return (
    <div className="md">
      {content}
      {warning && <LinkWarningModal target={warning} cwd={cwd} onClose={() => setWarning(undefined)} />}
    </div>
  );
});
