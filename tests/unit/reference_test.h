#pragma once
// A module on the headless platform with the host reference read beside it:
// the header's names and values and the document's tables.
#include <gtest/gtest.h>

#include "host_interface_doc.h"
#include "module_fixture.h"

namespace tav_test {

class ReferenceTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        header = doc::ParseHeader();
        doc = doc::ParseDocument();
        ASSERT_FALSE(header.Values.empty());
        ASSERT_FALSE(doc.Items.empty());
        ASSERT_FALSE(doc.Tables.empty());
    }
    doc::Header header;
    doc::Document doc;
};

}  // namespace tav_test
