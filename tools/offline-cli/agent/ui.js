// What the agent asks of the interface: dialogs, notices and status entries.
import { randomUUID } from "node:crypto";
import { emit, textOf } from "../io.js";

/** @typedef {import("../io.js").Fields} Fields */

/** @type {Map<string, (answer: Fields) => void>} */
const openDialogs = new Map();

/** @param {string} method @param {Fields} fields @returns {string} the request's id */
export function request(method, fields) {
  const id = randomUUID();
  emit({ type: "extension_ui_request", id, method, ...fields });
  return id;
}

/** @param {string} message @param {string} [notifyType] */
export function notify(message, notifyType = "info") {
  request("notify", { message, notifyType });
}

/** Removes the entry when there is no value; anything but a text travels as JSON. @param {string} statusKey @param {unknown} value */
export function setStatus(statusKey, value) {
  request("setStatus", { statusKey, statusText: typeof value === "string" ? value : JSON.stringify(value) });
}

/**
 * Shows a dialog and waits for its answer; rejects when the run is stopped first.
 * @param {string} method @param {Fields} fields @param {AbortSignal} signal @returns {Promise<Fields>}
 */
export function dialog(method, fields, signal) {
  signal.throwIfAborted();
  return new Promise((resolve, reject) => {
    const id = request(method, fields);
    const abandon = () => {
      openDialogs.delete(id);
      reject(signal.reason);
    };
    signal.addEventListener("abort", abandon, { once: true });
    openDialogs.set(id, (answer) => {
      signal.removeEventListener("abort", abandon);
      openDialogs.delete(id);
      resolve(answer);
    });
  });
}

/** @param {Fields} answer */
export function answerDialog(answer) {
  openDialogs.get(textOf(answer.id))?.(answer);
}
