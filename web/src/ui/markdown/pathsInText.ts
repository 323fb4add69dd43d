import { type FileTarget, LINKED_EXTENSIONS, pathTailClassifier } from "./linkTarget";
import { endWithout, forwardFinder, LETTERS, oncePerStretch, WORD } from "./scanning";

export type TextPiece = string | { raw: string; target: FileTarget };

const EXTENSION = `\\.(?:${[...LINKED_EXTENSIONS].join("|")})(?![${WORD}])`;
/** Every path holds one of these, so most words need no closer look. */
const PATH_SIGN = new RegExp(`[/\\\\]|${EXTENSION}`, "gi");
const UP_TO_LAST_EXTENSION = new RegExp(`^.*${EXTENSION}`, "i");
const WHITE_SPACE = /\s/g;
const SCHEME_WITH_AUTHORITY = /^[a-z][a-z0-9+.-]*:(?=\/\/)/i;
const TRAILING_PUNCTUATION = ".,;:!?'\")]";

const ROOT = /[a-z]:[/\\]|(?:~|\.\.?)[/\\]|\//iy;
const ROOTED_PATH_END = /[<>"'`]/g;
const SEGMENT_END = new RegExp(`[^${WORD}.-]`, "g");
const RELATIVE_PATH_END = new RegExp(`[^${WORD}./\\\\-]|[/\\\\](?![${WORD}.-])`, "g");
const FILE_NAME_START = new RegExp(`[${LETTERS}0-9]`, "y");
const FILE_NAME_END = new RegExp(`[^${WORD}.+-]`, "g");

function matchesAt(pattern: RegExp, text: string, at: number): boolean {
  pattern.lastIndex = at;
  return pattern.test(text);
}

/**
 * Answers the path that begins at a position of the word: one from a root, a drive or the home folder, else a relative
 * one, else a bare file name. One regular expression could say that, but would take quadratic time on a long word.
 */
function pathReader(word: string): (at: number) => FileTarget | undefined {
  const candidateReader = (findEnd: (start: number, limit: number) => number) => {
    const classifierOf = oncePerStretch((start, limit) => ({
      start,
      classify: pathTailClassifier(word.slice(start, findEnd(start, limit))),
    }));
    return (at: number, limit: number) => {
      const { start, classify } = classifierOf(at, limit);
      return classify(at - start);
    };
  };
  const beforePunctuation = (_start: number, limit: number) => endWithout(TRAILING_PUNCTUATION, word, limit);
  const rootedPath = candidateReader(beforePunctuation);
  const relativePath = candidateReader(beforePunctuation);
  const fileName = candidateReader(
    (start, limit) => start + (UP_TO_LAST_EXTENSION.exec(word.slice(start, limit))?.[0].length ?? 0),
  );
  const rootedPathEnd = forwardFinder(word, ROOTED_PATH_END);
  const segmentEnd = forwardFinder(word, SEGMENT_END);
  const relativePathEnd = forwardFinder(word, RELATIVE_PATH_END);
  const fileNameEnd = forwardFinder(word, FILE_NAME_END);

  return (at) => {
    if (matchesAt(ROOT, word, at)) return rootedPath(at, rootedPathEnd(at));
    if (at < segmentEnd(at) && segmentEnd(at) < relativePathEnd(at)) return relativePath(at, relativePathEnd(at));
    return matchesAt(FILE_NAME_START, word, at) ? fileName(at, fileNameEnd(at)) : undefined;
  };
}

/** Cuts running text into plain pieces and the file paths between them. Joined, the pieces are the text. */
export function findPathsInText(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  const nextWhiteSpace = forwardFinder(text, WHITE_SPACE);
  let plainStart = 0;
  for (let wordEnd = 0; matchesAt(PATH_SIGN, text, wordEnd); ) {
    let wordStart = PATH_SIGN.lastIndex;
    wordEnd = nextWhiteSpace(wordStart);
    while (text.charAt(wordStart - 1).trim()) wordStart--;
    const word = text.slice(wordStart, wordEnd);
    const readPath = pathReader(word);
    // What follows "scheme://" is part of an address.
    const searchEnd = SCHEME_WITH_AUTHORITY.exec(word)?.[0].length ?? word.length;
    for (let at = 0; at < searchEnd; ) {
      const target = readPath(at);
      if (target) {
        if (wordStart + at > plainStart) pieces.push(text.slice(plainStart, wordStart + at));
        pieces.push({ raw: target.path, target });
        plainStart = wordStart + at + target.path.length;
      }
      at += target?.path.length ?? 1;
    }
  }
  if (plainStart < text.length || pieces.length === 0) pieces.push(text.slice(plainStart));
  return pieces;
}
