// The archive writer: the older Boost generation's layout by default, which
// Boost's present reader reads back to the same values; Boost's own layout
// to the byte on request.
#include <gtest/gtest.h>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <boost/serialization/binary_object.hpp>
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

#include "foundation/core/XmlArchiveRead.h"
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
            // that generation's own line end after the root's end tag
            L"</boost_serialization>\n\n");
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

// A binary object of a given number of bytes (0, 1, 2, ... in turn).
struct Blob {
  std::vector<unsigned char> bytes;

  explicit Blob(std::size_t n = 0) : bytes(n) {
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  }
  template <class Archive>
  void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("bo", boost::serialization::make_binary_object(bytes.data(), bytes.size()));
  }
};

// The text between "<bo>" and "</bo>".
std::wstring BinaryText(const std::wstring& text) {
  const std::size_t from = text.find(L"<bo>") + 4;
  return text.substr(from, text.find(L"</bo>") - from);
}

// The older generation's base64: lines of 72 characters, one "=" only for a
// byte count that is a multiple of three. Both Boost's reader (which reads
// the end tag itself) and ours read every count back.
TEST(XmlWOArchive, OlderGeneration_BinaryObjectsInLinesOf72WithThatGenerationsPadding_ReadBack) {
  const struct {
    std::size_t count;
    const wchar_t* text;
  } cases[] = {
      {1, L"\nAQ\n\t"},
      {2, L"\nAQg\n\t"},
      {3, L"\nAQgP=\n\t"},
      // 72 characters exactly: the "=" follows on the same line
      {54, L"\nAQgPFh0kKzI5QEdOVVxjanF4f4aNlJuiqbC3vsXM09rh6O/2/QQLEhkgJy41PENKUVhfZm10=\n\t"},
      // a font's 92 bytes: 123 characters, no "="
      {92, nullptr},
  };
  for (const auto& c : cases) {
    const Blob blob(c.count);
    const std::wstring text = Written<XmlWOArchive>(blob);
    const std::wstring binary = BinaryText(text);
    if (c.text) EXPECT_EQ(binary, c.text) << c.count;
    // Between the line end after "<bo>" and the one before the end tag's indent.
    std::size_t chars = 0;
    for (std::size_t from = 1, end; (end = binary.find(L'\n', from)) != std::wstring::npos; from = end + 1) {
      EXPECT_LE(end - from, 73u) << c.count;  // a line of 72, and the "=" after a full one
      chars += end - from;
    }
    EXPECT_EQ(chars, (c.count * 8 + 5) / 6 + (c.count % 3 == 0 ? 1 : 0)) << c.count;
    EXPECT_EQ(binary.find(L"=") == std::wstring::npos, c.count % 3 != 0) << c.count;

    Blob boostRead(c.count), ourRead(c.count);
    std::fill(boostRead.bytes.begin(), boostRead.bytes.end(), 0);
    std::fill(ourRead.bytes.begin(), ourRead.bytes.end(), 0);
    {
      std::wistringstream is(text);
      boost::archive::xml_wiarchive ar(is);
      ar >> make_nvp("r", boostRead);
    }  // Boost reads the end tag here
    EXPECT_EQ(boostRead.bytes, blob.bytes) << c.count;
    std::wistringstream is(text);
    ReadXmlArchive(is, L"the test", [&](boost::archive::xml_wiarchive& ar) { ar >> make_nvp("r", ourRead); });
    EXPECT_EQ(ourRead.bytes, blob.bytes) << c.count;
  }
}

TEST(XmlWOArchive, BoostGeneration_BinaryObjectsAreBoostsOwnToTheByte) {
  for (const std::size_t count : {1u, 3u, 54u, 92u})
    EXPECT_EQ(Written<XmlWOArchive>(Blob(count), XmlWOArchive::Generation::boost),
              Written<boost::archive::xml_woarchive>(Blob(count)));
}

// "nan" and "inf" cannot be read back: nothing is written for them.
TEST(XmlWOArchive, NumberThatIsNotFinite_FailsTheWrite) {
  for (const float f : {std::nanf(""), std::numeric_limits<float>::infinity()})
    EXPECT_THROW(Written<XmlWOArchive>(f), std::runtime_error);
  EXPECT_THROW(Written<XmlWOArchive>(-std::numeric_limits<double>::infinity()),
               std::runtime_error);
}

}  // namespace
