import { App } from "../../tests/e2e/support/app";
import { openProject, openSession, saveMessages } from "../../tests/e2e/support/conversation";
import { Home } from "../../tests/e2e/support/home";
import { alternate, type Measure } from "../support/row";
import { costPerDelta } from "../support/streaming";

const FILES = 200;
const CONTENT = Array.from(
  { length: 60 },
  (_, line) => `export const value${line} = compute(${line}, options);\n`,
).join("");

function writeMessages(file: number): object[] {
  const call = {
    type: "toolCall",
    id: `call${file}`,
    name: "write",
    arguments: { path: `src/area${file % 10}/part${file}.ts`, content: CONTENT },
  };
  return [
    { role: "assistant", content: [call] },
    { role: "toolResult", toolCallId: call.id, content: "Written." },
  ];
}

export const measure: Measure = async (desktop) => {
  const home = new Home(desktop.folder);
  saveMessages(home, "Review", [
    { role: "user", content: "Review" },
    ...Array.from({ length: FILES }, (_, file) => writeMessages(file)).flat(),
    { role: "assistant", content: [{ type: "text", text: "Review, answer." }] },
  ]);
  const app = await App.launch(desktop, { home });
  await openProject(app);
  await openSession(app, "Review");

  const withReview = async () => {
    await app.click(".topbar button", "Source");
    await app.waitFor(".review-tree-head", `${FILES}`);
    const cost = await costPerDelta(app);
    await app.click(".inspector-head button", "Close");
    await app.waitForNone(".inspector");
    return cost;
  };
  const costs = await alternate(5, withReview, () => costPerDelta(app));
  await app.quit();
  return [
    {
      name: `A delta beside an open review of ${FILES} files`,
      unit: "ms",
      ...costs,
      floorName: "with it closed",
      atMost: 1.5,
    },
  ];
};
