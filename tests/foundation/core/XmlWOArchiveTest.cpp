// The archive writer: the older Boost generation's layout by default, which
// Boost's present reader reads back to the same values; Boost's own layout
// to the byte on request.
#include <gtest/gtest.h>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/core/XmlWOArchive.h"

using namespace PardeloStravon;
using boost::serialization::make_nvp;

namespace {

struct Record {
  std::wstring name;
  float width = 0;
  double ratio = 0;
  std::vector<int> counts;
  std::vector<bool> flags;
  std::map<int, std::wstring> labels;

  template <class Archive>
  void serialize(Archive& ar, const unsigned int) {
    ar& BOOST_SERIALIZATION_NVP(name);
    ar& BOOST_SERIALIZATION_NVP(width);
    ar& BOOST_SERIALIZATION_NVP(ratio);
    ar& BOOST_SERIALIZATION_NVP(counts);
    ar& BOOST_SERIALIZATION_NVP(flags);
    ar& BOOST_SERIALIZATION_NVP(labels);
  }

  bool operator==(const Record&) const = default;
};

const Record Sample{L"room <5>", 0.5f, 0.25, {3, -4}, {true, false}, {{7, L"a"}}};

template <class Archive, class T, class... Options>
std::wstring Written(const T& value, Options... options) {
  std::wostringstream os;
  {
    Archive ar(os, options...);
    ar << make_nvp("r", value);
  }
  return os.str();
}

template <class T>
T ReadBack(const std::wstring& text) {
  std::wistringstream is(text);
  T value{};
  {
    boost::archive::xml_wiarchive ar(is);
    ar >> make_nvp("r", value);
  }
  return value;
}

TEST(XmlWOArchive, OlderGeneration_WritesVersionThreeCollectionsWithoutItemVersionAndReadsBack) {
  const std::wstring text = Written<XmlWOArchive>(Sample);
  EXPECT_EQ(text,
            L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
            L"<!DOCTYPE boost_serialization>\n"
            L"<boost_serialization signature=\"serialization::archive\" version=\"3\">\n"
            L"<r class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
            L"\t<name>room &lt;5&gt;</name>\n"
            L"\t<width>0.5</width>\n"
            L"\t<ratio>0.25</ratio>\n"
            L"\t<counts>\n"
            L"\t\t<count>2</count>\n"
            L"\t\t<item>3</item>\n"
            L"\t\t<item>-4</item>\n"
            L"\t</counts>\n"
            L"\t<flags>\n"
            L"\t\t<count>2</count>\n"
            L"\t\t<item>1</item>\n"
            L"\t\t<item>0</item>\n"
            L"\t</flags>\n"
            // the two vectors took the numbers 1 and 2 without showing them
            L"\t<labels class_id=\"3\" tracking_level=\"0\" version=\"0\">\n"
            L"\t\t<count>1</count>\n"
            L"\t\t<item class_id=\"4\" tracking_level=\"0\" version=\"0\">\n"
            L"\t\t\t<first>7</first>\n"
            L"\t\t\t<second>a</second>\n"
            L"\t\t</item>\n"
            L"\t</labels>\n"
            L"</r>\n"
            L"</boost_serialization>\n");
  EXPECT_EQ(ReadBack<Record>(text), Sample);
}

TEST(XmlWOArchive, BoostGeneration_IsBoostsOwnArchiveToTheByte) {
  EXPECT_EQ(Written<XmlWOArchive>(Sample, XmlWOArchive::Generation::boost),
            Written<boost::archive::xml_woarchive>(Sample));
}

// The older generation's text: the general form with two digits more than
// the type's decimal digits; one more where that would not read back.
TEST(XmlWOArchive, OlderGeneration_NumbersAsThatGenerationWroteThem_ReadBackExactly) {
  const struct {
    float f;
    const wchar_t* text;
  } floats[] = {
      {0.5f, L"0.5"},           {10.0f, L"10"},
      {-2.5f, L"-2.5"},         {0.3f, L"0.30000001"},
      {1e20f, L"1e+20"},        {2.5e-5f, L"2.4999999e-05"},
      {0.0f, L"0"},             {11.9186735f, L"11.9186735"},
      {std::numeric_limits<float>::max(), L"3.4028235e+38"},
  };
  for (const auto& c : floats) {
    const std::wstring text = Written<XmlWOArchive>(c.f);
    EXPECT_NE(text.find(std::wstring(L"<r>") + c.text + L"</r>"), std::wstring::npos) << text;
    EXPECT_EQ(ReadBack<float>(text), c.f) << c.text;
  }
  const struct {
    double d;
    const wchar_t* text;
  } doubles[] = {{0.5, L"0.5"}, {0.1, L"0.10000000000000001"}, {-1e300, L"-1.0000000000000001e+300"}};
  for (const auto& c : doubles) {
    const std::wstring text = Written<XmlWOArchive>(c.d);
    EXPECT_NE(text.find(std::wstring(L"<r>") + c.text + L"</r>"), std::wstring::npos) << text;
    EXPECT_EQ(ReadBack<double>(text), c.d) << c.text;
  }
}

// "nan" and "inf" cannot be read back: nothing is written for them.
TEST(XmlWOArchive, NumberThatIsNotFinite_FailsTheWrite) {
  for (const float f : {std::nanf(""), std::numeric_limits<float>::infinity()})
    EXPECT_THROW(Written<XmlWOArchive>(f), std::runtime_error);
  EXPECT_THROW(Written<XmlWOArchive>(-std::numeric_limits<double>::infinity()),
               std::runtime_error);
}

}  // namespace
