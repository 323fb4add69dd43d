// http_load PORT TARGET CLIENTS REQUESTS BODY_BYTES
// Each client fetches TARGET from 127.0.0.1 REQUESTS times, on a new connection each time. Prints the seconds it all
// took, and fails unless every answer was a 200 longer than BODY_BYTES.

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

#include "../core/tests/preview/client.h"

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  const auto port = static_cast<std::uint16_t>(std::stoi(argv[1]));
  const std::string target = argv[2];
  const int requests = std::stoi(argv[4]);
  const std::size_t body_bytes = std::stoul(argv[5]);

  std::atomic<int> failures = 0;
  const auto fetch_repeatedly = [&] {
    for (int request = 0; request < requests; ++request) {
      const quorvel::Client client(port);
      client.request(target);
      const int status = client.status();
      std::size_t received = 0;
      client.read_each([&](std::string_view bytes) { received += bytes.size(); });
      if (status != 200 || received <= body_bytes) ++failures;
    }
  };

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::jthread> clients(std::stoi(argv[3]));
  for (auto& client : clients) client = std::jthread(fetch_repeatedly);
  clients.clear();
  std::cout << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << '\n';
  if (failures == 0) return 0;
  std::cerr << failures << " answers were wrong\n";
  return 1;
}
