import { once } from "node:events";
import { type AddressInfo, createServer } from "node:net";
import { EVENT_MS, TEST_MS } from "./deadlines";
import { until } from "./processes";

export async function freePort(): Promise<number> {
  const server = createServer().listen(0, "127.0.0.1");
  await once(server, "listening");
  const { port } = server.address() as AddressInfo;
  await new Promise((closed) => server.close(closed));
  return port;
}

async function request<T>(method: string, url: string, body?: unknown, signal?: AbortSignal): Promise<T> {
  const response = await fetch(url, { method, body: JSON.stringify(body), signal });
  const { value } = await response.json();
  if (!response.ok) throw new Error(`${value.error}: ${value.message}`);
  return value;
}

/** The little of the WebDriver protocol that the tests need. */
export class WebDriverSession {
  private constructor(private readonly url: string) {}

  /**
   * Has the WebKitWebDriver that listens on `port` start `binary`, until `stop` is signalled. The driver answers only
   * once the program has taken it in, and never if the program cannot listen for it, so the wait has a deadline.
   */
  static async open(port: number, binary: string, stop: AbortSignal): Promise<WebDriverSession> {
    const driver = `http://127.0.0.1:${port}`;
    await until("the driver to listen", () => request("GET", `${driver}/status`));
    const alwaysMatch = { "webkitgtk:browserOptions": { binary, args: [] }, timeouts: { script: TEST_MS } };
    const deadline = AbortSignal.timeout(EVENT_MS);
    const { sessionId } = await request<{ sessionId: string }>(
      "POST",
      `${driver}/session`,
      { capabilities: { alwaysMatch } },
      AbortSignal.any([stop, deadline]),
    ).catch((error) => {
      throw deadline.aborted ? new Error(`WebKitWebDriver started no session within ${EVENT_MS} ms`) : error;
    });
    return new WebDriverSession(`${driver}/session/${sessionId}`);
  }

  get<T>(path: string): Promise<T> {
    return request("GET", this.url + path);
  }

  post<T>(path: string, body: unknown = {}): Promise<T> {
    return request("POST", this.url + path, body);
  }
}
