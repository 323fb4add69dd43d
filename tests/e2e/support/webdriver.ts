import { once } from "node:events";
import { type AddressInfo, createServer } from "node:net";
import { TEST_MS } from "./deadlines";
import { until } from "./processes";

export async function freePort(): Promise<number> {
  const server = createServer().listen(0, "127.0.0.1");
  await once(server, "listening");
  const { port } = server.address() as AddressInfo;
  await new Promise((closed) => server.close(closed));
  return port;
}

async function request<T>(method: string, url: string, body?: unknown): Promise<T> {
  const response = await fetch(url, { method, body: JSON.stringify(body) });
  const { value } = await response.json();
  if (!response.ok) throw new Error(`${value.error}: ${value.message}`);
  return value;
}

/** The little of the WebDriver protocol that the tests need. */
export class WebDriverSession {
  private constructor(private readonly url: string) {}

  /** Has the WebKitWebDriver that listens on `port` start `binary`. */
  static async open(port: number, binary: string): Promise<WebDriverSession> {
    const driver = `http://127.0.0.1:${port}`;
    await until("the driver to listen", () => request("GET", `${driver}/status`));
    const alwaysMatch = { "webkitgtk:browserOptions": { binary, args: [] }, timeouts: { script: TEST_MS } };
    const { sessionId } = await request<{ sessionId: string }>("POST", `${driver}/session`, {
      capabilities: { alwaysMatch },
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
