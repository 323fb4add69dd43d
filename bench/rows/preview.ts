import { randomBytes } from "node:crypto";
import { writeFileSync } from "node:fs";
import { userInfo } from "node:os";
import { join } from "node:path";
import { App } from "../../tests/e2e/support/app";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { type Home, REPOSITORY } from "../../tests/e2e/support/home";
import { until } from "../../tests/e2e/support/processes";
import { freePort } from "../../tests/e2e/support/webdriver";
import { peakMemory } from "../support/memory";
import { alternate, type Measure } from "../support/row";

const MIB = 1024 * 1024;
const LARGE = { name: "large.bin", bytes: 256 * MIB, clients: 1, requests: 2 };
const SMALL = { name: "small.bin", bytes: 4096, clients: 8, requests: 250 };
const ROUNDS = 7;

async function startNginx(desktop: Desktop, home: Home): Promise<number> {
  const port = await freePort();
  const temporary = ["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((use) => `${use}_temp_path ${use};`);
  const configuration = home.write(
    "nginx.conf",
    `daemon off; worker_processes 1; user ${userInfo().username}; pid nginx.pid; events {}
    http {
      access_log off; keepalive_timeout 0; sendfile on; ${temporary.join(" ")}
      server { listen 127.0.0.1:${port}; root ${home.project}; }
    }`,
  );
  desktop.spawn("/usr/sbin/nginx", ["-p", home.path, "-c", configuration, "-e", "stderr"]);
  await until("nginx", async () => (await fetch(`http://127.0.0.1:${port}/`)).text());
  return port;
}

export const measure: Measure = async (desktop) => {
  const app = await App.launch(desktop);
  const { home } = app;
  for (const { name, bytes } of [LARGE, SMALL]) writeFileSync(join(home.project, name), randomBytes(bytes));
  const link = (await app.invoke("preview_file", { path: home.write("project/index.html", "page") })) as {
    url: string;
  };
  const ourPort = Number(new URL(link.url).port);
  const nginxPort = await startNginx(desktop, home);

  /** Requests a second, times `scale`. */
  function compare({ name, bytes, clients, requests }: typeof LARGE, scale: number) {
    const load = join(REPOSITORY, "build/release/http_load");
    const rate = (port: number) => async () =>
      (scale * clients * requests) / Number(desktop.run(load, port, `/${name}`, clients, requests, bytes));
    return alternate(ROUNDS, rate(ourPort), rate(nginxPort));
  }

  const small = await compare(SMALL, 1);
  // Has the kernel forget the peak so far.
  writeFileSync(`/proc/${app.pid}/clear_refs`, "5");
  const before = peakMemory(app.pid);
  const large = await compare(LARGE, LARGE.bytes / MIB);
  const peak = peakMemory(app.pid);
  await app.quit();

  const floorName = "nginx, one worker";
  return [
    { name: "Preview of a 256 MiB file", unit: "MiB/s", ...large, floorName, atLeast: 0.8 },
    { name: "Peak memory meanwhile", unit: "MiB", measured: peak, floor: before, floorName: "before", atMost: 1.02 },
    { name: "Preview of a 4 KiB file, 8 clients", unit: "requests/s", ...small, floorName, atLeast: 0.6 },
  ];
};
