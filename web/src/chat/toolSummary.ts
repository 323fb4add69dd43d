import { asText, type JsonObject, jsonText, readList, readObject, readText } from "../base/read";
import { collapseWhiteSpace, ellipsize } from "../base/text";

function summarizeQuestions(questions: readonly unknown[]): string {
  const { header, question } = readObject(questions[0]);
  const first = readText(header)?.trim() || readText(question)?.trim() || "";
  return questions.length > 1 ? `${first} +${questions.length - 1}` : first;
}

function summarizeTodos(todos: readonly unknown[]): string {
  const done = todos.filter((todo) => readObject(todo).status === "completed").length;
  return todos.length > 0 ? `${done}/${todos.length}` : "";
}

function summarizeArgs(args: JsonObject): string {
  const subject = readText(args.command) ?? readText(args.path) ?? readText(args.file_path);
  if (subject !== undefined) return subject;
  if (typeof args.pattern === "string") return args.path ? `${args.pattern} (${asText(args.path)})` : args.pattern;
  const json = jsonText(args);
  return json === "{}" ? "" : ellipsize(json, 160);
}

/** What a tool call is about, in a few words; it may be empty. For a call on a file, it is the file's path. */
export function summarizeToolCall(name: string, args: JsonObject): string {
  switch (name) {
    case "background_wait":
      return readText(args.id) ?? summarizeArgs(args);
    case "memory":
      return collapseWhiteSpace(readText(args.action === "forget" ? args.id : args.text) ?? "");
    case "subagent":
      return collapseWhiteSpace(readText(args.description)?.trim() || readText(args.task) || "");
    case "question":
      return summarizeQuestions(readList(args.questions));
    case "todowrite":
      return summarizeTodos(readList(args.todos));
    default:
      return summarizeArgs(args);
  }
}
