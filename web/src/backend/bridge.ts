// The page's only road to the native side. The shell puts `window.quorvel` in place before any script of the page runs.
import type { JsonObject } from "../base/read";

export type Unlisten = () => void;
export type NativeEvent = "agent" | "login" | "update-progress";

export interface BackendBridge {
  invoke(name: string, args: JsonObject): Promise<unknown>;
  listen(event: NativeEvent, handler: (payload: unknown) => void): Promise<Unlisten>;
}

declare global {
  interface Window {
    quorvel: BackendBridge;
  }
}

/** Rejects with the command's error text, which is a plain string and not an error object. */
export async function invokeCommand(name: string, args: JsonObject = {}): Promise<unknown> {
  return window.quorvel.invoke(name, args);
}

export async function listenEvent(event: NativeEvent, handler: (payload: unknown) => void): Promise<Unlisten> {
  return window.quorvel.listen(event, handler);
}
