// Parsing is linear, but the page's elements are dear: 200 KB of nothing but fences or bullets would ask for hundreds
// of thousands and freeze the window for a minute. So one text may have only so many, far more than any real answer.
import { type MarkdownBlock, PLAIN_PARAGRAPH, type PlacedBlock } from "./blocks";
import type { InlineNode } from "./inline";
import { detectLinkTarget } from "./linkTarget";
import { findPathsInText } from "./pathsInText";

/** In units of what a paragraph, a list item or a table cell costs to make and lay out. */
const BUDGET = 30_000;
const LINK_COST = 5;
const FRAME_COST = 10;

function sum<Item>(items: readonly Item[], costOf: (item: Item) => number): number {
  let total = 0;
  for (const item of items) {
    total += costOf(item);
    if (total > BUDGET) break;
  }
  return total;
}

function nodeCost(node: InlineNode): number {
  switch (node.kind) {
    case "text":
      // Such a text is shown as it stands.
      if (node.text.length > PLAIN_PARAGRAPH) return 1;
      return sum(findPathsInText(node.text), (piece) => (typeof piece === "string" ? 0 : LINK_COST));
    case "code":
      return detectLinkTarget(node.text) ? LINK_COST : 1;
    case "link":
      return LINK_COST + sum(node.children, (child) => (child.kind === "text" ? 0 : nodeCost(child)));
    default:
      return 1 + sum(node.children, nodeCost);
  }
}

const boxCost = (content: readonly InlineNode[]) => 1 + sum(content, nodeCost);

function blockCost(block: MarkdownBlock): number {
  switch (block.kind) {
    case "code":
      return FRAME_COST;
    case "rule":
      return 1;
    case "table":
      return FRAME_COST + sum(block.head, boxCost) + sum(block.rows, (cells) => sum(cells, boxCost));
    case "list":
      return 1 + sum(block.items, boxCost);
    default:
      return boxCost(block.children);
  }
}

const costs = new WeakMap<MarkdownBlock, number>();

/** How many blocks, from the first, can be shown as markdown. The text of the others is to be shown as it stands. */
export function affordableBlocks(blocks: readonly PlacedBlock[]): number {
  let spent = 0;
  for (const [index, { block }] of blocks.entries()) {
    const cost = costs.get(block) ?? blockCost(block);
    costs.set(block, cost);
    spent += cost;
    if (spent > BUDGET) return index;
  }
  return blocks.length;
}
