/*
 * Joins up to three pieces: the monitor, one of three endings for how the bar stands there, and a
 * closing sentence when the clocks are shrunk.
 */
#include "placement_note.h"

namespace barhost {

QString placementNote(const PlacementState& s) {
    // An empty `own` gives the plain "On ..." form, although it differs from `shown`.
    const QString where = !s.own.isEmpty() && s.shown != s.own
                              ? QStringLiteral("%1 is not there: on %2").arg(s.own, s.shown)
                              : QStringLiteral("On %1").arg(s.shown);
    QString text;
    // Tested before `inner`, which therefore matters only for a docked bar.
    if (s.edge == DockEdge::Floating)
        text = QStringLiteral("%1, floating").arg(where);
    else if (s.inner)
        text = QStringLiteral("%1: its %2 edge meets another monitor, so no strip is kept "
                              "free (windows may go under the bar)")
                   .arg(where, dockEdgeName(s.edge));
    else
        text = QStringLiteral("%1: its %2 strip is kept free of windows")
                   .arg(where, dockEdgeName(s.edge));
    if (s.shrunk) text += QStringLiteral(". The clocks are shown smaller to fit");
    return text;
}

} // namespace barhost
