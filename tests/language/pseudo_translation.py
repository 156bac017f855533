#!/usr/bin/env python3
"""Writes a pseudo-translation of a .ts file: every text marked at both ends and lengthened
by 40%, its placeholders (%1, %n) kept, so that a text that escapes translation shows
unmarked and one that has no room for a longer wording shows cut.

usage: pseudo_translation.py SOURCE.ts OUTPUT.ts
"""
import math
import sys
import xml.etree.ElementTree as ET

OPEN, CLOSE = "\u27e6", "\u27e7"  # ⟦ ⟧


def pseudo(text):
    extra = math.ceil(len(text) * 0.4)
    return OPEN + text + "~" * extra + CLOSE


def main(source, output):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "eo")
    for message in root.iter("message"):
        text = message.find("source").text or ""
        translation = message.find("translation")
        for child in list(translation):
            translation.remove(child)
        translation.attrib.clear()
        if message.get("numerus") == "yes":
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
            translation.text = None
        else:
            translation.text = pseudo(text)
    with open(output, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
