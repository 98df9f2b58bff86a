// Printers: the conversion of print destinations into objects, and the live print system.
#include <gtest/gtest.h>

#include "platform/linux/live/classes.h"
#include "platform/linux/live/devices/printers.h"
#include "tree_root.h"
#include "wmi_value_text.h"

using namespace platform;
using namespace platform::live;

namespace {

TEST(PrinterTest, UriHostsWithoutCredentials) {
    EXPECT_EQ("printsrv", UriHost("ipp://printsrv:631/printers/office"));
    EXPECT_EQ("printsrv", UriHost("smb://alice:s3cret@printsrv/laser"));
    EXPECT_EQ("2001:db8::7", UriHost("ipps://[2001:db8::7]:443/ipp/print"));
    EXPECT_EQ("lpdhost", UriHost("lpd://lpdhost?reserve=yes"));
    EXPECT_FALSE(UriHost("usb:/dev/usb/lp0"));
    EXPECT_FALSE(UriHost("ipp:///printers/x"));
    EXPECT_FALSE(UriHost("ipp://[2001:db8::7/broken"));
    EXPECT_FALSE(UriHost(""));
}

TEST(PrinterTest, OneObjectPerQueue) {
    const std::vector<PrinterDestination> destinations = {
        {"Office_Laser",
         "",
         true,
         {{"printer-make-and-model", "Acme LaserPro 9 \"PS\" <b>"},
          {"device-uri", "ipp://bob:pw@printsrv.example:631/printers/laser"},
          {"printer-is-shared", "true"},
          {"printer-location", "Room 2"}}},
        {"Office_Laser", "duplex", false, {{"sides", "two-sided-long-edge"}}},
        {"Label",
         "",
         false,
         {{"device-uri", "usb://Acme/Label?serial=1"}, {"printer-is-shared", "false"}}},
        {"Direct", "", false, {{"device-uri", "socket://10.0.0.9:9100"}}},
        {"Found", "", false, {{"printer-type", "16781316"}}},  // discovered, no queue
        {"", "", false, {}},
    };
    const WmiObjectList objects = PrinterObjects(destinations);
    ASSERT_EQ(3u, objects.size());

    const WmiObject& laser = objects[0];
    for (const wchar_t* property : {L"Caption", L"DeviceID", L"Name"})
        EXPECT_EQ(L"Office_Laser", Shown(laser, property));
    EXPECT_EQ(L"Office_Laser", Shown(laser, L"ShareName"));
    EXPECT_EQ(L"printsrv.example", Shown(laser, L"ServerName"));
    EXPECT_EQ(L"Acme LaserPro 9 \"PS\" <b>", Shown(laser, L"DriverName"));
    EXPECT_TRUE(laser.Find(L"Default")->boolean);

    const WmiObject& label = objects[1];
    EXPECT_EQ(L"Label", Shown(label, L"Caption"));
    EXPECT_EQ(L"(null)", Shown(label, L"ShareName"));
    EXPECT_EQ(L"(null)", Shown(label, L"ServerName"));
    EXPECT_EQ(L"(null)", Shown(label, L"DriverName"));
    ASSERT_NE(nullptr, label.Find(L"DriverName"));
    EXPECT_EQ(L"(null)", Shown(objects[2], L"ServerName")) << "a printer addressed directly";
}

TEST(PrinterTest, FakeRootsHaveNoPrintSystem) {
    EXPECT_TRUE(Printers(TreeRoot(FENNOCK_TREES_DIR "/devices-net")).empty());
}

TEST(PrinterLiveTest, QueuesAreNamed) {
    // Without a scheduler this returns at once with nothing.
    for (const auto& object : Printers(SystemRoot())) {
        EXPECT_NE(L"(null)", Shown(object, L"Caption"));
        EXPECT_EQ(Shown(object, L"Caption"), Shown(object, L"DeviceID"));
    }
}

}  // namespace
