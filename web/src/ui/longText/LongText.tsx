import { type Key, memo, type ReactNode, useMemo, useState } from "react";
import { CHUNK, growingPieces } from "./chunks";

/** In ems, near enough to the transcript's text, its terminals' and its code's for a place kept before layout. */
const LINE_HEIGHT = 1.6;

const Piece = memo(function Piece({ text, lines }: { text: string; lines: number }) {
  return (
    <span
      className="long-text-piece"
      style={{ containIntrinsicBlockSize: `auto ${(lines * LINE_HEIGHT).toFixed(1)}em` }}
    >
      {text}
    </span>
  );
});

/**
 * A text of any length, shown as it stands, at a cost that depends on its size alone. Selecting and copying it gives
 * the text unchanged: the pieces are boxes within the line, which add nothing to what is copied.
 */
export function LongText({ text }: { text: string }) {
  const [cut] = useState(growingPieces);
  const { pieces, lines } = useMemo(() => cut(text), [cut, text]);
  let offset = 0;
  return pieces.map((piece, index) => {
    const key = offset;
    offset += piece.length;
    return <Piece key={key} text={piece} lines={lines[index] ?? 1} />;
  });
}

/** The text itself where it is short, which is what nearly every text is: a component for each would cost. */
export function showText(text: string, key?: Key): ReactNode {
  return text.length > CHUNK ? <LongText key={key} text={text} /> : text;
}
