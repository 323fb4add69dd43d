// The colour scheme of a desktop portal: dark at first, then whichever number is written to standard input.
// Prints a line once it is on the session bus.

#include <atomic>
#include <iostream>

#include <gio/gio.h>

namespace {

constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kInterface[] = "org.freedesktop.portal.Settings";

// The main thread writes this while the bus filter reads it on GDBus's own worker thread.
std::atomic<guint32> scheme = 1;

// The filter owns `message`: it returns it to let it travel on, or releases it and returns null
// once answered. Outgoing messages pass through here too.
GDBusMessage* answer_read(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer /*data*/) {
  if (!incoming || g_strcmp0(g_dbus_message_get_member(message), "Read") != 0) return message;
  g_autoptr(GDBusMessage) reply = g_dbus_message_new_method_reply(message);
  // The value is wrapped in two variants here but in one in the signal below; at first the body is
  // `(<<uint32 1>>,)`.
  g_dbus_message_set_body(reply, g_variant_new_parsed("(<<%u>>,)", scheme.load()));
  g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
  g_object_unref(message);
  return nullptr;
}

}  // namespace

int main() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  // Installed before the name is requested, so that no early `Read` goes unanswered.
  g_dbus_connection_add_filter(bus, answer_read, nullptr, nullptr);
  g_variant_unref(g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", "RequestName",
                                              g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0), nullptr,
                                              G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
  std::cout << "ready" << std::endl;

  for (guint32 next = 0; std::cin >> next;) {
    // Stored before the signal goes out, so a client that reads in response gets the new number.
    scheme = next;
    GVariant* change = g_variant_new_parsed("('org.freedesktop.appearance', 'color-scheme', <%u>)", next);
    g_dbus_connection_emit_signal(bus, nullptr, kPath, kInterface, "SettingChanged", change, nullptr);
  }
}
