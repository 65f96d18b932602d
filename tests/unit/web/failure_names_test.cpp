// The page names each failure of a sentence file it hands over (web/page.js);
// every name it writes must be one the program knows, or the player would be
// told of the wrong failure.
#include "platform/web/failure_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "text/utf.h"

namespace pelmora {
namespace {

TEST(FailureNamesTest, EveryNameThePageWritesIsKnown) {
  std::ifstream script(PELMORA_PAGE_SCRIPT);
  ASSERT_TRUE(script) << PELMORA_PAGE_SCRIPT;
  std::stringstream text;
  text << script.rdbuf();
  const std::string source = text.str();
  const std::regex named(R"(failed\(\w+, '(\w+)')");
  int names = 0;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), named); it != std::sregex_iterator(); ++it, ++names) {
    EXPECT_TRUE(FileFailureNamed(DecodeUtf8((*it)[1].str()))) << (*it)[1].str();
  }
  EXPECT_GE(names, 3) << "the page names its failures as failed(file, 'name', detail)";
}

}  // namespace
}  // namespace pelmora
