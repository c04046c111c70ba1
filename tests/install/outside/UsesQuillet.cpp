/*
 * Builds a small XML document and saves it to the path given as first argument.
 */
#include "Quillet/XDoc.h"
#include "platform/core/TextEncoding.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    fhXml::XDoc doc;
    doc.AddChild(L"Shop").WithAttribute(L"name", L"Outside").AddChild(L"Part", L"Door");
    return doc.Save(FromUtf8(argv[1])) ? 0 : 1;
}
