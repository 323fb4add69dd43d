import type { ImageContent } from "../../agent/protocol";

/** A message as the user wrote it, before any prefix. */
export interface PendingSend {
  readonly text: string;
  readonly images?: readonly ImageContent[];
}
