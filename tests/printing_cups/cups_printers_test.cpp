// The printer list and the user's default printer, against the private CUPS daemon.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/cups_destinations.h"
#include "printing_cups/cups_printers.h"
#include "support/private_cupsd.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;
using testing::RunProgram;
using testing::Utf16;

class CupsPrintersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PrivateCupsd& cupsd = PrivateCupsd::Get();
    // Added out of order, so that the list's order can only be CUPS's own.
    cupsd.AddCaptureQueue("charlie", "Charlie Model C");
    cupsd.AddCaptureQueue("alpha", "Alpha Model A");
    cupsd.AddCaptureQueue("Bravo", "Bravo Model B");
  }

  // The positions of this process's queues in `printers`, by base name.
  static std::vector<std::u16string> OwnQueues(const std::vector<PrinterInfo>& printers) {
    const std::u16string suffix = Utf16(PrivateCupsd::Get().QueueName(""));
    std::vector<std::u16string> own;
    for (const PrinterInfo& printer : printers)
      if (printer.device_name.ends_with(suffix)) own.push_back(printer.device_name);
    return own;
  }

  static std::string SystemDefault() { return RunProgram({"/usr/bin/lpstat", "-d"}).output; }
};

TEST_F(CupsPrintersTest, ListsQueuesInCupsOrderWithDriverAndPort) {
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  const std::vector<PrinterInfo> printers = ListCupsPrinters().printers;

  EXPECT_EQ(OwnQueues(printers),
            (std::vector<std::u16string>{Utf16(cupsd.QueueName("alpha")), Utf16(cupsd.QueueName("Bravo")),
                                         Utf16(cupsd.QueueName("charlie"))}));
  const auto bravo = std::find_if(printers.begin(), printers.end(), [&](const PrinterInfo& p) {
    return p.device_name == Utf16(cupsd.QueueName("Bravo"));
  });
  ASSERT_NE(bravo, printers.end());
  EXPECT_EQ(bravo->driver_name, u"Bravo Model B");
  EXPECT_EQ(bravo->port, Utf16("file://" + cupsd.CaptureFile("Bravo").string()));
}

TEST_F(CupsPrintersTest, LeavesOutInstancesFromLpoptions) {
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  const std::filesystem::path lpoptions = std::filesystem::path(std::getenv("HOME")) / ".cups" / "lpoptions";
  std::filesystem::create_directories(lpoptions.parent_path());
  std::ofstream(lpoptions, std::ios::app) << "Dest " << cupsd.QueueName("alpha") << "/twocopies copies=2\n";

  CupsDestinations destinations;
  const auto instances = std::count_if(destinations.All().begin(), destinations.All().end(), [&](const cups_dest_t& d) {
    return d.instance && d.name == cupsd.QueueName("alpha");
  });
  ASSERT_EQ(instances, 1) << "libcups does not see the instance";
  const std::vector<PrinterInfo> printers = ListCupsPrinters().printers;

  EXPECT_EQ(std::count_if(printers.begin(), printers.end(),
                          [&](const PrinterInfo& p) { return p.device_name == Utf16(cupsd.QueueName("alpha")); }),
            1);
  EXPECT_EQ(OwnQueues(printers).size(), 3u);
}

// A daemon that answers is reached even with no queue of ours; one that is not running is
// told apart from one without printers, and is reached again once it is back.
TEST_F(CupsPrintersTest, TellsADaemonThatCannotBeReachedFromOneWithoutPrinters) {
  EXPECT_TRUE(ListCupsPrinters().service_reached);
  {
    testing::UnreachableCups stopped;
    const PrinterListing listing = ListCupsPrinters();
    EXPECT_FALSE(listing.service_reached);
    EXPECT_TRUE(listing.printers.empty());
  }
  const PrinterListing back = ListCupsPrinters();
  EXPECT_TRUE(back.service_reached);
  EXPECT_EQ(OwnQueues(back.printers).size(), 3u);
}

TEST_F(CupsPrintersTest, DefaultPrinterIsWhatLpstatShows) {
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  CupsDefaultPrinter profile;

  for (const std::string base : {"charlie", "alpha"}) {
    profile.SetDefaultPrinter(Utf16(cupsd.QueueName(base)), u"Any Model", u"file:///dev/null");
    EXPECT_EQ(SystemDefault(), "system default destination: " + cupsd.QueueName(base) + "\n");
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(std::getenv("HOME")) / ".cups" / "lpoptions"));

  // A name that CUPS does not know leaves the default as it was.
  profile.SetDefaultPrinter(Utf16(cupsd.QueueName("nosuchqueue")), u"", u"");
  EXPECT_EQ(SystemDefault(), "system default destination: " + cupsd.QueueName("alpha") + "\n");
}

}  // namespace
}  // namespace hakobune
