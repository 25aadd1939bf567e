// Zones found as a person looks for them: a part of the name, any case,
// spaces for underscores; and what a name that is no zone may have meant.
#include "zone_search.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace barhost;

namespace {

TEST(ZoneSearch, AnyPartInAnyCase) {
    // The city that starts with it first, then the ones that hold it.
    EXPECT_EQ(zonesContaining("tok", 5),
              (QStringList{"Asia/Tokyo", "Antarctica/Vostok", "Asia/Vladivostok"}));
    EXPECT_EQ(zonesContaining("tok", 1), QStringList{"Asia/Tokyo"});
    EXPECT_EQ(zonesContaining("new y", 5), QStringList{"America/New_York"});
    EXPECT_EQ(zonesContaining("NEW_Y", 5), QStringList{"America/New_York"});
    EXPECT_EQ(zonesContaining("kolk", 5), QStringList{"Asia/Kolkata"});
    EXPECT_EQ(zonesContaining("  kolk ", 5), QStringList{"Asia/Kolkata"});
}

// A city that starts with the text comes before a zone that only holds it.
TEST(ZoneSearch, CitiesThatStartWithTheTextComeFirst) {
    const QStringList found = zonesContaining("paris", 5);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.front(), "Europe/Paris");
    const QStringList lond = zonesContaining("lond", 5);
    ASSERT_FALSE(lond.isEmpty());
    EXPECT_EQ(lond.front(), "Europe/London");
}

TEST(ZoneSearch, AtMostTheLimit) {
    EXPECT_EQ(zonesContaining("america/", 4).size(), 4);
    EXPECT_EQ(zonesContaining("a", 0), QStringList{});
    EXPECT_EQ(zonesContaining("", 10), QStringList{});
    EXPECT_EQ(zonesContaining("   ", 10), QStringList{});
    // Longer than any name: not looked for.
    EXPECT_EQ(zonesContaining(QString(65, 'a'), 10), QStringList{});
    EXPECT_EQ(nearestZones(QString(100000, 'a')), QStringList{});
}

TEST(ZoneSearch, NearestNames) {
    EXPECT_EQ(nearestZones("Tokyo"), QStringList{"Asia/Tokyo"});
    EXPECT_EQ(nearestZones("Paris").front(), "Europe/Paris");
    EXPECT_EQ(nearestZones("Asia/Tokio"), QStringList{"Asia/Tokyo"});
    EXPECT_EQ(nearestZones("Kolkatta"), QStringList{"Asia/Kolkata"});
    EXPECT_EQ(nearestZones("Foo"), QStringList{});
    EXPECT_EQ(nearestZones("Mars/Olympus"), QStringList{});
    EXPECT_EQ(nearestZonesNote("Tokyo"), "; nearest: Asia/Tokyo");
    EXPECT_EQ(nearestZonesNote("Foo"), "");
}

TEST(ZoneSearch, CityOfAZone) {
    EXPECT_EQ(zoneCity("Asia/Tokyo"), "Tokyo");
    EXPECT_EQ(zoneCity("America/New_York"), "New York");
    EXPECT_EQ(zoneCity("America/Argentina/Buenos_Aires"), "Buenos Aires");
    EXPECT_EQ(zoneCity("UTC"), "UTC");
}

} // namespace
