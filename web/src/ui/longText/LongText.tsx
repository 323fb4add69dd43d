import { type Key, memo, type ReactNode, useEffect, useMemo, useState } from "react";
import { CHUNK, type Group, growingGroups, growingPieces, splitFinalLineFeeds } from "./chunks";

/** In ems, near enough to the transcript's text, its terminals' and its code's for a place kept before layout. */
const LINE_HEIGHT = 1.6;

const reserved = (lines: number) => ({ containIntrinsicBlockSize: `auto ${(lines * LINE_HEIGHT).toFixed(1)}em` });

/** A piece's final line feeds come after its box, and a group's after the group (see `splitFinalLineFeeds`). */
const Piece = memo(function Piece({ text, lines }: { text: string; lines: number }) {
  const {
    within: [shown],
    feeds,
  } = splitFinalLineFeeds([text]);
  return (
    <>
      {shown !== undefined && (
        <span className="long-text-piece" style={reserved(lines)}>
          {shown}
        </span>
      )}
      {feeds}
    </>
  );
});

const PieceGroup = memo(function PieceGroup({ group }: { group: Group }) {
  const { within, feeds } = splitFinalLineFeeds(group.pieces);
  let offset = group.offset;
  let total = 0;
  const pieces = within.map((piece, index) => {
    const key = offset;
    const lines = group.lines[index] ?? 1;
    offset += group.pieces[index]?.length ?? 0;
    total += lines;
    return <Piece key={key} text={piece} lines={lines} />;
  });
  return (
    <>
      {pieces.length > 0 && (
        <span className="long-text-group" style={reserved(total)}>
          {pieces}
        </span>
      )}
      {feeds}
    </>
  );
});

/**
 * Where pieces are grouped, the engine's own copy of a selection that begins in a long text loses the first piece it
 * covers. The selection itself reads whole, so that is what is copied wherever a long text is part of it.
 */
function copyWhole(event: ClipboardEvent): void {
  const selection = getSelection();
  if (!event.clipboardData || !selection || selection.isCollapsed || selection.rangeCount === 0) return;
  const range = selection.getRangeAt(0);
  const groups = document.getElementsByClassName("long-text-group");
  if (!Array.from(groups).some((group) => range.intersectsNode(group))) return;
  event.clipboardData.setData("text/plain", selection.toString());
  event.preventDefault();
}

let shown = 0;

function useWholeCopies(): void {
  useEffect(() => {
    if (shown++ === 0) document.addEventListener("copy", copyWhole);
    return () => {
      if (--shown === 0) document.removeEventListener("copy", copyWhole);
    };
  }, []);
}

/**
 * A text of any length, shown as it stands, at a cost that depends on its size alone. Selecting and copying it gives
 * the text unchanged: the pieces and their groups are boxes within the line, which add nothing to what is copied.
 */
export function LongText({ text }: { text: string }) {
  const [cut] = useState(growingPieces);
  const [group] = useState(growingGroups);
  useWholeCopies();
  const groups = useMemo(() => {
    const { pieces, lines } = cut(text);
    return group(pieces, lines);
  }, [cut, group, text]);
  // One piece shows as the text itself would, without a box.
  if (groups.length === 1 && groups[0]?.pieces.length === 1) return text;
  return groups.map((each) => <PieceGroup key={each.offset} group={each} />);
}

/** The text itself where it is short, which is what nearly every text is: a component for each would cost. */
export function showText(text: string, key?: Key): ReactNode {
  return text.length > CHUNK ? <LongText key={key} text={text} /> : text;
}
