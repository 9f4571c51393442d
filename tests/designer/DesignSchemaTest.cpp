// The design schema (Gfx/Controls.xsd) against the game: our design validates, and every design
// the schema rejects for its structure is also reported by `kestrava-design check`, which loads
// it with the game's loader. What the loader accepts without a word, the schema accepts too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Check.h"

namespace kestrava::design_tool {
namespace {

// The design the game ships; the tests run in the game folder, so both paths are relative to it.
constexpr const char* kDesign = "Gfx/Controls.xml";
constexpr const char* kSchema = "Gfx/Controls.xsd";

// Reads in binary mode, so the bytes come back unchanged. If nothing can be read, the result is
// empty, and the checks that follow on it fail.
std::string ReadText(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

// A design file beside ours in Gfx/, so that its resources resolve as ours do; removed when the
// case is done.
class ScratchDesign {
 public:
  // The process id in the name keeps runs of the test that happen at the same time from writing
  // each other's files. The prefix keeps the file in Gfx/, where the relative resource paths of
  // the design resolve.
  ScratchDesign(const std::string& name, const std::string& text)
      : path_("Gfx/schema-test-" + std::to_string(getpid()) + "-" + name) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before xmllint or the checker opens it.
    std::ofstream(path_, std::ios::binary) << text;
  }
  // The file is removed when the case's scope ends, whether its expectations passed or failed.
  ~ScratchDesign() { std::remove(path_.c_str()); }
  // Copying is forbidden because two copies would each remove the same file on destruction.
  ScratchDesign(const ScratchDesign&) = delete;
  ScratchDesign& operator=(const ScratchDesign&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Result of one run. `status` is xmllint's wait status or RunCheck's return value, and `output`
// holds everything that run printed.
struct Outcome {
  int status;
  std::string output;
};

// Runs xmllint on `path` against the schema. The path is wrapped in single quotes so the shell
// takes it as one word. `2>&1` sends xmllint's complaints, which it writes to standard error, into
// the captured output.
Outcome Validate(const std::string& path) {
  const std::string command = "xmllint --noout --schema '" + std::string(kSchema) + "' '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "xmllint cannot be started"};
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // `pclose` gives the wait status of the shell, which is zero only when xmllint ended with exit
  // code 0.
  return {pclose(pipe), output};
}

// Runs the checker in this process rather than as a program, and captures its report and its
// status.
Outcome Check(const std::string& path) {
  std::ostringstream out;
  const int status = RunCheck(path, out);
  return {status, out.str()};
}

// Our design with its first `find` replaced by `replace`.
std::string Changed(const std::string& find, const std::string& replace) {
  std::string text = ReadText(kDesign);
  // Only the first occurrence is replaced. Each `find` must therefore be unique enough in our
  // design to hit the intended spot.
  const std::size_t at = text.find(find);
  if (at == std::string::npos) {
    // A `find` that no longer matches marks the case failed. The case then goes on with the
    // unchanged design, so its own expectations fail too rather than pass by accident.
    ADD_FAILURE() << "our design has no '" << find << "'";
    return text;
  }
  return text.replace(at, find.size(), replace);
}

TEST(DesignSchema, OurDesignValidatesAndNamesTheSchema) {
  const Outcome outcome = Validate(kDesign);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(ReadText(kDesign).find("xsi:noNamespaceSchemaLocation=\"Controls.xsd\""), std::string::npos);
}

// A fault in the structure of our design, a word of the schema's complaint and of the checker's.
struct StructuralFault {
  // `name` labels the case in failures. `find` and `replace` make the fault through `Changed`. The
  // two `Says` texts are fragments that must appear in xmllint's output and in the checker's
  // report.
  const char* name;
  const char* find;
  const char* replace;
  const char* schemaSays;
  const char* checkSays;
};

TEST(DesignSchema, StructuralFaultsFailTheSchemaAndTheCheck) {
  // For example, "resource name declared twice" renames ButtonHover to ButtonNormal. Two graphics
  // then share one key, so xmllint reports "Duplicate key-sequence" while the checker reports that
  // the second replaces the first.
  const StructuralFault cases[] = {
      {"unknown top-level element", "</GUI>", "<ControlTyp Name=\"Extra\" Parameters=\"X.i\"/></GUI>",
       "'ControlTyp': This element is not expected", "element 'ControlTyp' is ignored"},
      {"unknown element in a control type", "<Visible Design=\"Normal\" Effect=\"Rest\"/>",
       "<Visibel Design=\"Normal\" Effect=\"Rest\"/>", "'Visibel': This element is not expected",
       "element 'Visibel' is ignored"},
      {"unknown resource element", "<Sound File=\"Hover.ogg\"", "<Sounds File=\"Hover.ogg\"",
       "'Sounds': This element is not expected", "element 'Sounds' is ignored"},
      {"unknown element in an effect", "<Change Term=\"Glow = 0.0, Held = 0\"/>",
       "<Chnage Term=\"Glow = 0.0, Held = 0\"/>", "'Chnage': This element is not expected",
       "element 'Chnage' is ignored"},
      {"misspelt resource attribute", "Name=\"ButtonNormal\" X=\"0\"", "Name=\"ButtonNormal\" x=\"0\"",
       "attribute 'x' is not allowed", "attribute 'x' is not read here"},
      {"misspelt effect attribute", "Length=\"120\"", "Lenght=\"120\"", "attribute 'Lenght' is not allowed",
       "attribute 'Lenght' is not read here"},
      {"misspelt primitive attribute", "Text=\"Text\" Size=\"Size * 0.625\"", "Text=\"Text\" Scale=\"Size * 0.625\"",
       "attribute 'Scale' is not allowed", "attribute 'Scale' is not read here"},
      {"graphic without File", "<Graphic File=\"Glow.png\" Name=\"Glow\"", "<Graphic Name=\"Glow\"",
       "attribute 'File' is required", "Grafik '' konnte nicht geladen werden!"},
      {"control type without Parameters",
       "<ControlType Name=\"Container\" Parameters=\"X.i, Y.i, Width.i, Height.i, Accent.i = 0\">",
       "<ControlType Name=\"Container\">", "attribute 'Parameters' is required", "its Parameters do not compile"},
      {"handler without Type", "<OnWheel Type=\"MouseWheel\" Effect=\"Nudge\"/>", "<OnWheel Effect=\"Nudge\"/>",
       "attribute 'Type' is required", "event type '' never occurs"},
      {"misspelt event type", "Type=\"MouseEnter\"", "Type=\"MouseEnters\"",
       "'MouseEnters' is not an element of the set", "event type 'MouseEnters' never occurs"},
      {"misspelt content type", "<Content Type=\"Items\"", "<Content Type=\"Item\"",
       "'Item' is not an element of the set", "content type 'Item' is neither"},
      {"unknown graphic resource", "Graphic=\"Padlock\" X=", "Graphic=\"Padlok\" X=", "['Padlok'] of keyref",
       "no graphic resource is named 'Padlok'"},
      {"unknown typeface resource", "Typeface=\"Label\" X=", "Typeface=\"Lable\" X=", "['Lable'] of keyref",
       "no typeface resource is named 'Lable'"},
      {"unknown sound resource", "<Sound Sound=\"Click\"/>", "<Sound Sound=\"Clik\"/>", "['Clik'] of keyref",
       "no sound resource is named 'Clik'"},
      {"unknown design in a handler", "<OnRelease Type=\"MouseUp\" Design=\"Hover\"/>",
       "<OnRelease Type=\"MouseUp\" Design=\"Hovr\"/>", "['Hovr'] of keyref", "no design named 'Hovr'"},
      {"unknown effect in a look", "<Visible Design=\"Normal\" Effect=\"Rest\"/>",
       "<Visible Design=\"Normal\" Effect=\"Rset\"/>", "['Rset'] of keyref", "no effect named 'Rset'"},
      {"resource name declared twice", "Name=\"ButtonHover\"", "Name=\"ButtonNormal\"", "Duplicate key-sequence",
       "replaces the graphic resource 'ButtonNormal'"},
      {"design name declared twice", "<Design Name=\"Pressed\">", "<Design Name=\"Hover\">", "Duplicate key-sequence",
       "replaces the design 'Hover'"},
      {"typeface number declared twice", "ID=\"2\"", "ID=\"1\"", "Duplicate key-sequence",
       "replaces the typeface number '1'"},
      {"a letter in a number", "Length=\"120\"", "Length=\"12O\"", "'12O' is not accepted by the pattern",
       "'12O' is not an Integer (12, -3, $FF, %101): the game reads it as 12"},
      {"a word for a number", "Name=\"ButtonNormal\" X=\"0\"", "Name=\"ButtonNormal\" X=\"twenty\"",
       "'twenty' is not accepted by the pattern", "'twenty' is not an Integer"},
      {"text after a number's digits", "Volume=\"70\"", "Volume=\"70 percent\"",
       "'70 percent' is not accepted by the pattern", "the game reads it as 70"},
      {"a volume beyond its range", "Volume=\"70\"", "Volume=\"150\"", "'150' is not accepted by the pattern",
       "'150' lies outside 0 to 100"},
      {"a word for a decimal number", "Size=\"0.625\"", "Size=\"twenty\"", "'twenty' is not accepted by the pattern",
       "'twenty' is not a number (0.625, 2, -1.5): the game reads it as 0"},
  };
  // Numbers the scratch files, so each case writes a file of its own name.
  int index = 0;
  for (const StructuralFault& fault : cases) {
    // Puts the case's name on every failure reported inside this iteration.
    SCOPED_TRACE(fault.name);
    // The scratch design lives only for this iteration; its file is gone before the next case
    // writes its own.
    const ScratchDesign design("fault-" + std::to_string(index++) + ".xml", Changed(fault.find, fault.replace));
    const std::string& path = design.path();
    const Outcome schema = Validate(path);
    // Any nonzero wait status counts as a rejection by the schema.
    EXPECT_NE(schema.status, 0);
    EXPECT_NE(schema.output.find(fault.schemaSays), std::string::npos) << schema.output;
    const Outcome check = Check(path);
    // The checker must report findings; a clean run or some other status fails the case.
    EXPECT_EQ(check.status, kCheckFindings);
    EXPECT_NE(check.output.find(fault.checkSays), std::string::npos) << check.output;
  }
}

// What the loader reads without a finding: element names of primitives and handlers are free, a
// number may be written in hexadecimal and a decimal point needs digits on one side only.
TEST(DesignSchema, WhatTheLoaderAcceptsSilentlyValidates) {
  // Changes that the loader reads without a finding. Both the checker and xmllint must pass each
  // one.
  const struct {
    const char* name;
    const char* find;
    const char* replace;
  } cases[] = {
      {"a primitive of a name the schema does not know", "<Skin Graphic=\"ButtonNormal\"",
       "<ButtonSkin Graphic=\"ButtonNormal\""},
      {"a handler of a name the schema does not know",
       "<OnEnter Type=\"MouseEnter\" Design=\"Hover\" Effect=\"LightUp\"/>",
       "<WhenEntering Type=\"MouseEnter\" Design=\"Hover\" Effect=\"LightUp\"/>"},
      {"a hexadecimal volume", "Volume=\"70\"", "Volume=\"$46\""},
      {"a point without digits after it", "Size=\"0.625\"", "Size=\"1.\""},
  };
  // Same numbering as above, with its own file prefix, so these files never share a name with the
  // fault files.
  int index = 0;
  for (const auto& change : cases) {
    SCOPED_TRACE(change.name);
    const ScratchDesign design("lenient-" + std::to_string(index++) + ".xml", Changed(change.find, change.replace));
    const std::string& path = design.path();
    const Outcome check = Check(path);
    // The checker is asked first. If it does not report clean, the change itself is not silent,
    // and the schema result below says nothing about leniency.
    EXPECT_EQ(check.status, kCheckClean) << check.output;
    const Outcome schema = Validate(path);
    EXPECT_EQ(schema.status, 0) << schema.output;
  }
}

}  // namespace
}  // namespace kestrava::design_tool
