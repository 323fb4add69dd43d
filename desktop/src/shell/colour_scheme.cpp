/*
 * Keeps GTK's dark preference in step with the desktop portal's colour scheme. A proxy for the
 * portal is made asynchronously; once it exists, its change signal is connected and the current
 * value is requested. Both routes end in `apply`, which writes to the default `GtkSettings`.
 */
#include "shell/colour_scheme.h"

#include <gtk/gtk.h>

#include "shell/glib.h"

namespace quorvel {
namespace {

constexpr char kNamespace[] = "org.freedesktop.appearance";
constexpr char kKey[] = "color-scheme";
constexpr char kPreferDark[] = "gtk-application-prefer-dark-theme";

void apply(GVariant* value) {
  // `Read` wraps the number in two variants, the signal in one.
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    g_autoptr(GVariant) inner = g_variant_get_variant(value);
    // The answer to `Read` passes through here twice before the number is reached. The signal's
    // value arrives already unwrapped, since `g_variant_get` opens a `v` itself.
    return apply(inner);
  }
  if (!g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return;
  enum : guint32 { kDark = 1, kLight = 2 };
  const guint32 scheme = g_variant_get_uint32(value);
  GtkSettings* settings = gtk_settings_get_default();
  // 1 sets the preference to true and 2 to false. Any other number means no preference: the reset
  // then drops the value just set, and GTK's own setting applies again, so it has to come after
  // the set.
  g_object_set(settings, kPreferDark, static_cast<gboolean>(scheme == kDark), nullptr);
  if (scheme != kDark && scheme != kLight) gtk_settings_reset_property(settings, kPreferDark);
}

/// The proxy is kept for as long as the process runs.
void follow(GDBusProxy* portal) {
  // Connected before the first `Read`, so that a change made while that call is under way is not
  // missed.
  connect(portal, "g-signal::SettingChanged", [](GDBusProxy*, char*, char*, GVariant* change) {
    if (!g_variant_is_of_type(change, G_VARIANT_TYPE("(ssv)"))) return;
    const char* changed_namespace = nullptr;
    const char* key = nullptr;
    g_autoptr(GVariant) value = nullptr;
    // `&s` borrows both strings from `change`, while `value` is a new reference that `g_autoptr`
    // lets go.
    g_variant_get(change, "(&s&sv)", &changed_namespace, &key, &value);
    if (g_str_equal(changed_namespace, kNamespace) && g_str_equal(key, kKey)) apply(value);
  });
  g_dbus_proxy_call(portal, "Read", g_variant_new("(ss)", kNamespace, kKey), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                    AsyncReady::callback, AsyncReady::data([portal](GAsyncResult* result) {
                      g_autoptr(GVariant) answer = g_dbus_proxy_call_finish(portal, result, nullptr);
                      // A failed call leaves the setting untouched, and the signal stays
                      // connected.
                      if (answer == nullptr || !g_variant_is_of_type(answer, G_VARIANT_TYPE("(v)"))) return;
                      g_autoptr(GVariant) value = g_variant_get_child_value(answer, 0);
                      apply(value);
                    }));
}

}  // namespace

void follow_colour_scheme() {
  g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, nullptr,
                           "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Settings", nullptr, AsyncReady::callback,
                           AsyncReady::data([](GAsyncResult* result) {
                             if (GDBusProxy* portal = g_dbus_proxy_new_for_bus_finish(result, nullptr)) follow(portal);
                           }));
}

}  // namespace quorvel
