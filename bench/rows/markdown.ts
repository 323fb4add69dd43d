import { build } from "vite";
import { App } from "../../tests/e2e/support/app";
import { alternate, type Measure, type Row } from "../support/row";

const SIZE = 200_000;
const fill = (unit: string, lead = "") => lead + unit.repeat(Math.floor(SIZE / unit.length));

const PROSE = fill(
  "The parser reads each line once and keeps what it has **already** seen, so a long answer stays cheap to show. " +
    "When a test fails, run it again with `verbose` switched on, and compare what it prints with the notes.\n\n",
);

/** By what each group would break. Every row shows the dearest text of its group. */
const HOSTILE: Record<string, Record<string, string>> = {
  "runs of one mark": Object.fromEntries([..."*_[`/.#|\\"].map((mark) => [mark, fill(mark, "x ")])),
  "near misses": Object.fromEntries(
    ["[a](", "x_ ", "a/", "/.", "/a?", "a/b ", "a.", "http://"].map((unit) => [unit, fill(unit)]),
  ),
  "dense markup": {
    ...Object.fromEntries(
      ["x*", "**_*[", "`a` ", "a.sh ", "http://a ", "a\n", "a\n\n", "- a\n", "```\n"].map((unit) => [unit, fill(unit)]),
    ),
    "table rows": fill("a|b\n", "a|b\n--|--\n"),
    "table columns": fill("a|", "a|b\n--|--\n"),
    tables: fill("a|\n--\n\n"),
    "separate items": fill("- a\n\n"),
    "separate paths": fill("a.sh\n\n"),
    "separate emphasis": fill(`${"x*".repeat(400)}\n\n`),
  },
};

async function bundleProbe(): Promise<string> {
  const results = await build({
    configFile: false,
    logLevel: "silent",
    define: { "process.env.NODE_ENV": '"production"' },
    build: { write: false, lib: { entry: "bench/support/markdown-probe.ts", name: "probe", formats: ["iife"] } },
  });
  const [result] = [results].flat();
  if (!result || !("output" in result)) throw new Error("the probe was not built");
  return result.output[0].code;
}

export const measure: Measure = async (desktop) => {
  const app = await App.launch(desktop);
  await app.session.post("/execute/sync", { script: await bundleProbe(), args: [] });
  const time = (markdown: string) =>
    app.evaluate((text): Promise<number> => Reflect.get(window, "timeMarkdown")(text), markdown);

  const rows: Row[] = [];
  for (const [group, texts] of Object.entries(HOSTILE)) {
    let dearest = { name: "", text: "", cost: 0 };
    for (const [name, text] of Object.entries(texts)) {
      const cost = await time(text);
      if (cost > dearest.cost) dearest = { name, text, cost };
    }
    rows.push({
      name: `200 KB of markdown, ${group} (dearest: ${JSON.stringify(dearest.name).replace(/[|*_`[\\]/g, "\\$&")})`,
      unit: "ms",
      ...(await alternate(
        3,
        () => time(dearest.text),
        () => time(PROSE),
      )),
      floorName: "200 KB of prose",
      atMost: 20,
    });
  }
  await app.quit();
  return rows;
};
