#!/usr/bin/env python3
# -*- coding: utf-8 -*-
# SPDX-License-Identifier: GPL-3.0-or-later
"""Generate the Lantor anthology database (assets/LR_ov.db).

    python3 tools/gen_anthology.py OUT.db            # the shipped anthology
    python3 tools/gen_anthology.py OUT.db --scale 10 # 10x the rows, for benchmarks

The poems are composed from the word material in tools/anthology/lexicon.py:
every line is a grammatical clause (subject, agreeing verb, adverbial) or one
of the hand-written lines, counted in syllables (one per vowel) and rhymed on
the last vowel of its last word.  Everything is driven by fixed seeds, so every
run writes the same bytes.

The shipped file has to match the anthology's content profile exactly (row
count, gaps in AZ, character counts, layout variants, 132 pages of 4096 bytes,
header fields).  After the poems are composed, the script tunes single lines
(same metre, same rhyme) until the length and page counts come out exact, and
finally writes the header fields that SQLite sets on its own.
"""

import argparse
import importlib.util
import math
import os
import random
import sqlite3
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# --- facts of the shipped anthology -------------------------------------------

BLOCK_AZ = 541                     # highest AZ of one anthology
MISSING_AZ = (100, 111, 117, 149, 155, 156, 157, 158, 159, 240, 324, 325, 418, 443, 501, 504)
LONG_TITLE_AZ = 118                # the title holds the whole poem
LONG_TITLE_LEN = 1152
UNDATED_AZ = 287
UNDATED_PHRASE = "keltezés nélkül"
TOTAL_VERS_CHARS = 403723
VERS_MIN, VERS_MAX = 129, 8139
DATUM_MAX = 29
PAGE_SIZE = 4096
PAGE_COUNT = 132
FIRST_YEAR, LAST_YEAR = 1913, 1944
# Planned text lengths: lyric poems around a median, a few long cycles.
LYRIC_MEDIAN, LYRIC_SIGMA, LYRIC_MIN, LYRIC_MAX = 560, 0.65, 190, 2400
CYCLES_PER_BLOCK, CYCLE_RANGE = 9, (2600, 6800)
# Subject classes that take the theme's own adjectives ("őszi", "esti") and
# classes that may stand in "csendes a falu" clauses.
THEME_ADJ_CLASSES = ("place", "plant", "time", "air", "water", "light")
PREDICATE_CLASSES = ("place", "plant", "time", "air", "water", "light", "heart")
HAND_LINE_SHARE = 0.3              # chance that a rhyme group starts with a hand-written line

# How many rows of one anthology carry each layout variant.
N_LEADING_SPACE = 11
N_MIXED_CASE = 2                   # besides the long title of AZ 118
N_CRLF = 11
N_CRLF_EMPTY_FIRST = 10
N_DEDICATION = 2
N_NO_DATE_LINE = 6
N_TIGHT_DATE_LINE = 14
N_TABS = 106
N_TITLE_OU = 81
N_DATE_O = 23
N_TEXT_WITHOUT_OU = 22

# Header fields written after SQLite has closed the file.
HEADER_PATCH = {24: 168, 40: 16, 92: 168, 96: 3027002}

CREATE_TABLE = ('CREATE TABLE "tbl_Data" (\n\t"CIM"\tVARCHAR(1200),\n\t"VERS"\tTEXT,\n'
                '\t"DATUM"\tCHAR(150),\n\t"FOTO"\tBLOB,\n'
                '\t"AZ"\tINTEGER PRIMARY KEY AUTOINCREMENT\n)')

MONTHS = ("jan.", "febr.", "márc.", "ápr.", "máj.", "jún.", "júl.", "aug.", "szept.", "okt.",
          "nov.", "dec.")
SEASON_OF_MONTH = {1: 'tel', 2: 'tel', 3: 'tavasz', 4: 'tavasz', 5: 'tavasz', 6: 'nyar', 7: 'nyar',
                   8: 'nyar', 9: 'osz', 10: 'osz', 11: 'osz', 12: 'tel'}
WAR_YEARS = set(range(1914, 1919)) | set(range(1939, 1945))
ROMAN = ("I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX.", "X.", "XI.", "XII.",
         "XIII.", "XIV.", "XV.", "XVI.")

VOWELS = set("aáeéiíoóöőuúüűAÁEÉIÍOÓÖŐUÚÜŰ")
OU_LETTERS = set("ŐŰőű")
RHYME_NORMAL = str.maketrans("íóőúű", "ioöuü")


# --- text helpers ---------------------------------------------------------------

def syllables(text):
    return sum(1 for ch in text if ch in VOWELS)


def last_word(text):
    words = [w.strip(".,;:!?…-–\"'()") for w in text.split()]
    return words[-1].lower() if words else ""


def rhyme_key(word):
    """The sounds two rhyming words share: the last vowel with what follows it,
    and for a word ending in a vowel the consonant before it as well."""
    for i in range(len(word) - 1, -1, -1):
        if word[i] in VOWELS:
            start = i - 1 if i == len(word) - 1 and i > 0 else i
            return word[start:].translate(RHYME_NORMAL)
    return word


def article(next_word):
    return "az" if next_word[:1].lower() in VOWELS else "a"


def capitalize(text):
    return text[:1].upper() + text[1:]


def has_ou(text):
    return any(ch in OU_LETTERS for ch in text)


def utf8_len(text):
    return len(text.encode("utf-8"))


def share_stem(words):
    """True when two content words of a line start alike ("hold" / "holdfény")."""
    stems = [w[:3].lower() for w in words if len(w) >= 3 and w not in ("az",)]
    return len(stems) != len(set(stems))


# --- word material --------------------------------------------------------------

def load_lexicon():
    sys.dont_write_bytecode = True
    path = os.path.join(HERE, "anthology", "lexicon.py")
    module_spec = importlib.util.spec_from_file_location("lantor_lexicon", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def split_list(text):
    return [item.strip() for item in text.split(",") if item.strip()]


def parse_verb(item):
    sg, _, pl = item.partition("/")
    return (sg.strip(), pl.strip() or None)


def parse_noun(item):
    verbs = None
    if item.endswith("}"):
        item, _, verb_text = item[:-1].partition("{")
        verbs = [parse_verb(v) for v in verb_text.split(";")]
    takes_article = not item.startswith("!")
    item = item.lstrip("!")
    for art in ("az ", "a "):
        if item.startswith(art):
            item = item[len(art):]
    sg, _, pl = item.partition("/")
    return dict(sg=sg.strip(), pl=pl.strip() or None, art=takes_article, verbs=verbs)


def predicate_adjective(adj):
    return not adj.endswith("i") and adj not in ("kis", "arany", "ezüst", "késő", "sudár", "ősz",
                                                 "megsárgult", "elmúlt")


class Theme:
    """Nouns, verbs, adjectives, adverbials, lines and titles of one theme."""

    def __init__(self, name, theme, lex):
        self.name = name
        self.titles = [t for t in split_list(theme["titles"]) if len(t) >= 3]
        self.adverbs = split_list(lex.ADVERBS) + split_list(theme["adv"])
        self.theme_adj = split_list(theme["adj"])
        self.lines = list(theme["lines"])
        class_names = split_list(theme["classes"])
        for extra in theme["nouns"]:
            if extra not in class_names:
                class_names.append(extra)
        self.classes = {}
        for cls in class_names:
            base = lex.CLASSES[cls]
            own = theme["nouns"].get(cls, "")
            nouns = [] if own.startswith("=") else [parse_noun(n) for n in split_list(base["nouns"])]
            nouns += [parse_noun(n) for n in split_list(own.lstrip("="))]
            verbs = [parse_verb(v) for v in split_list(base["verbs"])]
            verbs += [parse_verb(v) for v in split_list(theme["verbs"].get(cls, ""))]
            adj = split_list(base["adj"])
            if cls in THEME_ADJ_CLASSES:
                adj += [a for a in self.theme_adj if a not in adj]
            if nouns:
                self.classes[cls] = dict(nouns=nouns, verbs=verbs, adj=adj)
        self.class_names = list(self.classes)
        # The classes named first carry the theme: they get the most lines.
        self.class_weights = [len(self.class_names) - i + 2 for i in range(len(self.class_names))]


# --- line composition -------------------------------------------------------------

class LineBank:
    """All candidate lines, bucketed by theme, syllable count and rhyme."""

    def __init__(self):
        self.text = []          # line id -> text
        self.syll = []
        self.key = []
        self.last = []
        self.ou = []
        self.own_punct = []     # the line ends with its own ? or !
        self.ids = {}
        # (theme, ou_allowed) -> syll -> list of ids (hand-written ones repeated)
        self.by_syll = {}
        # (theme, ou_allowed) -> (syll, key) -> list of ids
        self.by_rhyme = {}
        # (theme, ou_allowed) -> syll -> hand-written line ids
        self.hand = {}

    def add(self, text):
        if text in self.ids:
            return self.ids[text]
        lid = len(self.text)
        self.ids[text] = lid
        self.text.append(text)
        self.syll.append(syllables(text))
        self.last.append(last_word(text))
        self.key.append(rhyme_key(self.last[-1]))
        self.ou.append(has_ou(text))
        self.own_punct.append(text[-1] in "?!")
        return lid

    def index(self, theme, lids, hand_written):
        for ou_allowed in (True, False):
            syll_map, rhyme_map, hand_map = {}, {}, {}
            for lid in lids:
                if self.ou[lid] and not ou_allowed:
                    continue
                syll_map.setdefault(self.syll[lid], []).append(lid)
                rhyme_map.setdefault((self.syll[lid], self.key[lid]), []).append(lid)
                if lid in hand_written:
                    hand_map.setdefault(self.syll[lid], []).append(lid)
            self.by_syll[(theme, ou_allowed)] = syll_map
            self.by_rhyme[(theme, ou_allowed)] = rhyme_map
            self.hand[(theme, ou_allowed)] = hand_map


def make_noun_phrase(rng, theme, cls, noun, plural):
    info = theme.classes[cls]
    head = noun["pl"] if plural else noun["sg"]
    adjs = []
    roll = rng.random()
    if roll < 0.5:
        adjs.append(rng.choice(info["adj"]))
    elif roll < 0.62 and cls in THEME_ADJ_CLASSES:
        first = rng.choice(info["adj"])
        second = rng.choice(theme.theme_adj)
        if first != second:
            adjs = [first, second]
    words = adjs + [head]
    phrase = " ".join(words)
    if noun["art"]:
        phrase = article(phrase) + " " + phrase
    return phrase, words


def make_clause(rng, theme):
    """One grammatical line: subject, agreeing verb and an adverbial, in one of
    the word orders that Hungarian verse uses."""
    cls = rng.choices(theme.class_names, theme.class_weights)[0]
    info = theme.classes[cls]
    noun = rng.choice(info["nouns"])
    verbs = noun["verbs"] or info["verbs"]
    if not verbs:
        return None
    plural = bool(noun["pl"]) and rng.random() < 0.3
    verb_sg, verb_pl = rng.choice(verbs)
    if plural and not verb_pl:
        plural = False
    verb = verb_pl if plural else verb_sg
    adverb = rng.choice(theme.adverbs) if rng.random() < 0.8 else None
    if cls == "place" and adverb and adverb.startswith(("a ", "az ")):
        adverb = None     # "the village sleeps on the river" reads as nonsense
    is_phrase = adverb is not None and " " in adverb
    pattern = rng.choices(("O1", "O2", "O3", "O4", "O5", "P1", "P2", "V"),
                          (30, 10, 20, 14, 8, 8, 6, 4))[0]
    if pattern in ("P1", "P2"):
        preds = [a for a in info["adj"] if predicate_adjective(a)]
        if plural or not preds or cls not in PREDICATE_CLASSES:
            return None
        pred = rng.choice(preds)
        head = noun["sg"]
        subject = (article(head) + " " + head)
        words = [pred, head] + (adverb.split() if adverb else [])
        if share_stem(words):
            return None
        if pattern == "P2" and is_phrase:
            return f"{adverb} {pred} {subject}"
        tail = f" {adverb}" if adverb and (is_phrase or rng.random() < 0.5) else ""
        return f"{pred} {subject}{tail}"
    if pattern == "V":
        if plural or cls in ("thee",):
            return None
        phrase, words = make_noun_phrase(rng, theme, cls, noun, False)
        if len(words) == 1:
            words = [rng.choice(info["adj"])] + words
        if share_stem(words):
            return None
        body = " ".join(words)
        return f"ó, te {body}" if noun["art"] else f"ó, {body}"
    phrase, words = make_noun_phrase(rng, theme, cls, noun, plural)
    if share_stem(words + verb.split() + (adverb.split() if adverb else [])):
        return None
    if pattern == "O1" and adverb:
        return f"{adverb} {verb} {phrase}"
    if pattern == "O2" and is_phrase:
        return f"{adverb} {phrase} {verb}"
    if pattern == "O3" and adverb:
        return f"{phrase} {verb} {adverb}"
    if pattern == "O5" and is_phrase:
        return f"{phrase} {adverb} {verb}"
    if adverb and is_phrase:
        return f"{verb} {phrase} {adverb}"
    return f"{verb} {phrase}"


def build_bank(lex, themes, per_theme=9000):
    bank = LineBank()
    general = [bank.add(line) for line in lex.GENERAL_LINES]
    for name, theme in themes.items():
        rng = random.Random(f"lantor-lines-{name}")
        hand_written = [bank.add(line) for line in theme.lines] + general
        lids = list(hand_written)
        seen = set(lids)
        for _ in range(per_theme):
            text = make_clause(rng, theme)
            if not text or not 5 <= syllables(text) <= 14:
                continue
            lid = bank.add(text)
            if lid not in seen:
                seen.add(lid)
                lids.append(lid)
        bank.index(name, lids, set(hand_written))
    return bank


# --- poem structure -----------------------------------------------------------------

class Slot:
    """One line of a poem: the bank line plus its layout."""
    __slots__ = ("lid", "prefix", "punct", "indent", "group")

    def __init__(self, lid, group):
        self.lid, self.group = lid, group
        self.prefix, self.punct, self.indent = "", ",", 0


class Poem:
    def __init__(self, az, plan):
        self.az = az
        self.plan = plan
        self.theme = None
        self.title = ""
        self.parts = []          # list of (heading or None, list of stanzas)
        self.meter = None
        self.scheme = None
        self.used = set()

    def slots(self):
        for _, stanzas in self.parts:
            for stanza in stanzas:
                yield from stanza


SCHEMES = {2: ["AA"], 3: ["AXA"], 4: ["ABAB", "ABAB", "ABCB", "AABB", "ABBA"], 5: ["ABABB"],
           6: ["AABCCB"], 8: ["ABABCDCD"]}


def choose_form(rng):
    size = rng.choices((4, 2, 3, 5, 6, 8), (76, 5, 4, 5, 6, 4))[0]
    scheme = rng.choice(SCHEMES[size])
    if rng.random() < 0.35:
        meter = rng.choice(((8, 7), (9, 8), (10, 9), (12, 11), (8, 6)))
    else:
        meter = (rng.choices((7, 8, 9, 10, 11, 12), (2, 5, 4, 3, 2, 2))[0],) * 2
    return scheme, meter


class Composer:
    def __init__(self, bank, themes, lex):
        self.bank = bank
        self.themes = themes
        self.lex = lex

    def pick_group(self, rng, poem, syll, count, avoid_keys):
        bank = self.bank
        pool_key = (poem.theme, not poem.plan["no_ou"])
        by_syll = bank.by_syll[pool_key].get(syll)
        by_rhyme = bank.by_rhyme[pool_key]
        if not by_syll:
            return None
        hand = bank.hand[pool_key].get(syll)
        for attempt in range(60):
            if hand and attempt < 2 and rng.random() < HAND_LINE_SHARE:
                first = rng.choice(hand)
            else:
                first = rng.choice(by_syll)
            if first in poem.used or bank.key[first] in avoid_keys:
                continue
            chosen = [first]
            if count > 1:
                group = by_rhyme[(syll, bank.key[first])]
                for _ in range(8 * count):
                    lid = rng.choice(group)
                    if lid not in poem.used and all(
                            rhyme_words_differ(bank.last[lid], bank.last[c]) for c in chosen):
                        chosen.append(lid)
                        if len(chosen) == count:
                            break
                if len(chosen) < count:
                    continue
            return chosen
        return None

    def make_stanza(self, rng, poem):
        scheme = poem.scheme
        letters = {}
        for pos, letter in enumerate(scheme):
            letters.setdefault(letter, []).append(pos)
        slots = [None] * len(scheme)
        used_keys = set()
        for letter, positions in letters.items():
            syll = poem.meter[positions[0] % 2]
            count = 1 if letter == "X" else len(positions)
            chosen = None
            for attempt_syll in (syll, syll + 1, syll - 1):
                chosen = self.pick_group(rng, poem, attempt_syll, count, used_keys)
                if chosen:
                    break
            if not chosen:
                return None
            used_keys.add(self.bank.key[chosen[0]])
            for pos, lid in zip(positions, chosen):
                slots[pos] = Slot(lid, letter)
                poem.used.add(lid)
        self.punctuate(rng, slots)
        return slots

    def punctuate(self, rng, slots):
        bank = self.bank
        for i, slot in enumerate(slots):
            if bank.own_punct[slot.lid]:
                slot.punct = ""
            elif i == len(slots) - 1:
                slot.punct = rng.choices((".", "!", "..."), (80, 10, 10))[0]
            elif i == len(slots) // 2 - 1:
                slot.punct = rng.choices((".", ",", ";"), (40, 48, 12))[0]
            else:
                slot.punct = rng.choices((",", ".", ";"), (86, 10, 4))[0]
            text = bank.text[slot.lid]
            if (i > 0 and slots[i - 1].punct == "," and rng.random() < 0.12
                    and text[:1] not in "szSZ" and text[:1].islower() and not text.startswith("ó,")):
                slot.prefix = "s "

    def compose(self, rng, poem, target):
        """Fill poem.parts with stanzas until the text is about target long."""
        poem.scheme, poem.meter = choose_form(rng)
        if target < 200:
            poem.scheme, poem.meter = "ABAB", (8, 8)     # an epigram of one stanza
        line_len = 2.9 * sum(poem.meter) / 2 + 2
        stanza_len = len(poem.scheme) * line_len + 1
        overhead = len(poem.title) + len(poem.plan["date"]) + 6
        stanzas_needed = max(1, round((target - overhead) / stanza_len))
        if stanzas_needed > 14:
            parts = min(len(ROMAN), max(2, round(stanzas_needed / rng.randint(4, 7))))
        else:
            parts = 1
        per_part = [stanzas_needed // parts + (1 if i < stanzas_needed % parts else 0)
                    for i in range(parts)]
        for index, count in enumerate(per_part):
            heading = ROMAN[index] if parts > 1 else None
            stanzas = []
            for _ in range(max(1, count)):
                stanza = self.make_stanza(rng, poem)
                if stanza:
                    stanzas.append(stanza)
            poem.parts.append((heading, stanzas))
        self.indent(rng, poem)

    def add_stanza(self, rng, poem):
        stanza = self.make_stanza(rng, poem)
        if not stanza:
            return False
        poem.parts[-1][1].append(stanza)
        self.indent(rng, poem)
        return True

    def remove_stanza(self, poem):
        stanzas = poem.parts[-1][1]
        if len(stanzas) < 2:
            return False
        removed = stanzas.pop()
        if not poem_ou_ok(poem, self.bank):
            stanzas.append(removed)
            return False
        for slot in removed:
            poem.used.discard(slot.lid)
        return True

    def indent(self, rng, poem):
        style = poem.plan.get("tab_style")
        if not style:
            return
        stanza_no = 0
        for _, stanzas in poem.parts:
            for stanza in stanzas:
                for pos, slot in enumerate(stanza):
                    if style == "alternate":
                        slot.indent = pos % 2
                    elif style == "stanza":
                        slot.indent = stanza_no % 2
                    elif style == "last":
                        slot.indent = 1 if pos == len(stanza) - 1 else 0
                    else:
                        slot.indent = 1
                stanza_no += 1


def rhyme_words_differ(a, b):
    return a != b and not a.endswith(b) and not b.endswith(a)


# --- rendering --------------------------------------------------------------------------

def body_lines(poem, bank):
    lines = []
    for heading, stanzas in poem.parts:
        if heading:
            if lines:
                lines.append("")
            lines += [heading, ""]
        for s_index, stanza in enumerate(stanzas):
            if s_index:
                lines.append("")
            sentence_start = True
            for slot in stanza:
                text = slot.prefix + bank.text[slot.lid]
                if sentence_start:
                    text = capitalize(text)
                lines.append("\t" * slot.indent + text + slot.punct)
                sentence_start = slot.punct in (".", "!", "...", "") or text[-1] in "?!"
    return lines


def render_vers(poem, bank):
    plan = poem.plan
    head = [poem.title]
    if plan["dedication"]:
        head.append(plan["dedication"])
    head.append("")
    lines = head + body_lines(poem, bank)
    if plan["date_line"] == "blank":
        lines += ["", plan["date"]]
    elif plan["date_line"] == "tight":
        lines.append(plan["date"])
    if plan["crlf_empty_first"]:
        lines.insert(0, "")
    newline = "\r\n" if plan["crlf"] else "\n"
    return newline.join(lines)


def render_cim(poem, bank):
    plan = poem.plan
    if plan["long_title"]:
        return "\n".join([poem.title, ""] + body_lines(poem, bank))
    return (" " if plan["leading_space"] else "") + poem.title


def poem_has_ou(poem, bank):
    if has_ou(poem.title) or (poem.plan["date_line"] != "none" and has_ou(poem.plan["date"])):
        return True
    return any(bank.ou[slot.lid] for slot in poem.slots())


def poem_ou_ok(poem, bank):
    return poem_has_ou(poem, bank) != poem.plan["no_ou"]


# --- dates -----------------------------------------------------------------------------

def year_weights():
    weights = {}
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        w = 8 + 12 * math.exp(-((year - 1929) / 8.0) ** 2)
        if year in (1913, 1944):
            w = 4
        weights[year] = w
    return weights


def make_date(rng, year, with_o):
    """Return (text, sort position within the year)."""
    if with_o:
        form = rng.choice(("osze", "osze", "osze", "elso", "nyara-osze", "osze-tele", "osze?"))
        text = {"osze": f"{year} ősze", "elso": f"{year} első fele",
                "nyara-osze": f"{year} nyara - ősze", "osze-tele": f"{year} ősze - tele",
                "osze?": f"{year} ősze [?]"}[form]
        return text, {"elso": 4.5, "nyara-osze": 8.5}.get(form, 10.5)
    form = rng.choices(("year", "ym", "ymd", "mrange", "drange", "yrange", "yrange-tight",
                        "alt", "malt", "part", "ym?", "year?"),
                       (14, 22, 30, 6, 3, 2, 1, 2, 2, 10, 4, 4))[0]
    month = rng.randint(1, 12)
    day = rng.randint(1, 28)
    m = MONTHS[month - 1]
    if form == "year":
        return f"{year}", 13
    if form == "year?":
        return f"{year} {rng.choice(('[?]', '(?)'))}", 13
    if form == "ym":
        return f"{year}. {m}", month + 0.5
    if form == "ym?":
        return f"{year}. {m} {rng.choice(('[?]', '(?)'))}", month + 0.5
    if form == "ymd":
        return f"{year}. {m} {day}.", month + day / 31
    if form in ("mrange", "malt") and month < 12:
        sep = " - " if form == "mrange" else " / "
        return f"{year}. {m}{sep}{MONTHS[month]}", month + 0.9
    if form == "drange" and month < 12:
        return f"{year}. {m} {day}. - {MONTHS[month]} {rng.randint(1, 28)}.", month + 0.9
    if form == "yrange" and year < LAST_YEAR:
        return f"{year} - {year + 1}", 13.5
    if form == "yrange-tight" and year < LAST_YEAR:
        return f"{year}-{year + 1}", 13.5
    if form == "alt" and year < LAST_YEAR:
        return f"{year} / {year + 1}", 13.2
    part = rng.choice(("tavasza", "nyara", "tele", "eleje", "vége"))
    return f"{year} {part}", {"tavasza": 4.5, "nyara": 7.5, "tele": 12.5, "eleje": 1.5,
                              "vége": 12.8}[part]


def cross_year_date(year, length):
    """A range across New Year of exactly the given length."""
    for day_a in range(1, 29):
        for day_b in range(1, 29):
            text = f"{year}. dec. {day_a}. - {year + 1}. jan. {day_b}."
            if len(text) == length:
                return text
    raise ValueError("no date of that length")


def plan_dates(rng, count, o_positions, widest_position):
    weights = year_weights()
    years = sorted(rng.choices(list(weights), list(weights.values()), k=count))
    dated = []
    for i, year in enumerate(years):
        if i == widest_position and year < LAST_YEAR:
            dated.append((year, 12.95, cross_year_date(year, DATUM_MAX)))
            continue
        while True:
            text, pos = make_date(rng, year, i in o_positions)
            if len(text) < DATUM_MAX:
                break
        dated.append((year, pos, text))
    dated.sort(key=lambda d: (d[0], d[1]))
    return [d[2] for d in dated]


def season_of(date):
    if "ősz" in date:
        return "osz"
    for word, season in (("tavasza", "tavasz"), ("nyara", "nyar"), ("tele", "tel")):
        if word in date:
            return season
    for index, month in enumerate(MONTHS):
        if f" {month}" in date:
            return SEASON_OF_MONTH[index + 1]
    return None


# --- row plan --------------------------------------------------------------------------

def block_azs():
    return [az for az in range(1, BLOCK_AZ + 1) if az not in MISSING_AZ]


def plan_rows(scale, rng, dedications):
    azs_one = block_azs()
    per_block = len(azs_one)
    total = per_block * scale
    o_positions = set()
    widest = set()
    for block in range(scale):
        base = block * per_block
        o_positions |= {base + i for i in rng.sample(range(per_block), N_DATE_O)}
        widest.add(base + rng.randrange(per_block - 40))
    dated_count = total - scale
    dates = plan_dates(rng, dated_count, o_positions, min(widest))
    rows = []
    date_iter = iter(dates)
    for block in range(scale):
        rows += plan_block(rng, block, azs_one, date_iter, dedications)
    return rows


def plan_block(rng, block, azs, date_iter, dedications):
    offset = block * BLOCK_AZ
    rows = []
    for az in azs:
        date = UNDATED_PHRASE if az == UNDATED_AZ else next(date_iter)
        rows.append(dict(az=az + offset, local_az=az, date=date, leading_space=False,
                         mixed_case=False, crlf=False, crlf_empty_first=False, dedication=None,
                         date_line="blank", tab_style=None, no_ou=False, title_ou=False,
                         long_title=(az == LONG_TITLE_AZ), exact=None))
    by_az = {r["local_az"]: r for r in rows}
    free = [r for r in rows if not r["long_title"] and r["local_az"] != UNDATED_AZ]
    rng.shuffle(free)

    def take(n, accept=lambda r: True):
        chosen = []
        for r in list(free):
            if len(chosen) == n:
                break
            if accept(r):
                chosen.append(r)
                free.remove(r)
        return chosen

    max_row = (take(1, lambda r: 1925 <= int(r["date"][:4]) <= 1938) or take(1))[0]
    max_row["exact"] = VERS_MAX
    min_row = take(1, lambda r: len(r["date"]) <= 10 and "ő" not in r["date"])[0]
    min_row["exact"] = VERS_MIN
    for r in take(N_LEADING_SPACE):
        r["leading_space"] = True
    for r in take(N_MIXED_CASE):
        r["mixed_case"] = True
    crlf_rows = take(N_CRLF)
    for i, r in enumerate(crlf_rows):
        r["crlf"] = True
        r["crlf_empty_first"] = i < N_CRLF_EMPTY_FIRST
    for i, r in enumerate(take(N_DEDICATION)):
        r["dedication"] = rng.choice(dedications)
    for r in take(N_NO_DATE_LINE, lambda r: "ő" not in r["date"]):
        r["date_line"] = "none"
    for r in take(N_TIGHT_DATE_LINE):
        r["date_line"] = "tight"
    # Which rows go without the letters ő/ű: short ones, with no ő in the date.
    candidates = [r for r in rows if not r["long_title"] and r is not max_row
                  and "ő" not in r["date"]]
    rng.shuffle(candidates)
    for r in candidates[:N_TEXT_WITHOUT_OU]:
        r["no_ou"] = True
    title_ou = [r for r in rows if not r["no_ou"] and not r["long_title"]]
    rng.shuffle(title_ou)
    by_az[LONG_TITLE_AZ]["title_ou"] = True
    for r in title_ou[:N_TITLE_OU - 1]:
        r["title_ou"] = True
    tab_rows = [r for r in rows if not r["long_title"] and r is not min_row]
    rng.shuffle(tab_rows)
    for r in tab_rows[:N_TABS]:
        r["tab_style"] = rng.choices(("alternate", "stanza", "last", "all"), (60, 15, 15, 10))[0]
    return rows


def length_targets(rng, rows, scale):
    """Planned text lengths: mostly short lyric poems, a few long cycles."""
    regular = [r for r in rows if not r["exact"] and not r["long_title"]]
    cycles = set(id(r) for r in rng.sample(regular, CYCLES_PER_BLOCK * scale))
    targets = {}
    for r in regular:
        if id(r) in cycles:
            targets[r["az"]] = rng.uniform(*CYCLE_RANGE)
        else:
            length = rng.lognormvariate(math.log(LYRIC_MEDIAN), LYRIC_SIGMA)
            targets[r["az"]] = min(LYRIC_MAX, max(LYRIC_MIN, length))
    wanted = (TOTAL_VERS_CHARS - VERS_MAX - VERS_MIN - 1300) * scale
    factor = wanted / sum(targets.values())
    return {az: t * factor for az, t in targets.items()}


# --- titles ----------------------------------------------------------------------------

def choose_theme(rng, row, names):
    year = int(row["date"][:4]) if row["date"][:4].isdigit() else None
    season = season_of(row["date"])
    if season and rng.random() < 0.45:
        return season
    if year in WAR_YEARS and rng.random() < 0.3:
        return "haboru"
    return rng.choice(names)


def choose_title(rng, theme, general, wants_ou, used_titles):
    options = [t for t in theme.titles + general if has_ou(t) == wants_ou]
    fresh = [t for t in options if t not in used_titles]
    own = [t for t in fresh if t in theme.titles]
    title = rng.choice(own or fresh or options)
    used_titles.add(title)
    return title


# --- tuning ----------------------------------------------------------------------------

class Tuner:
    """Swaps single lines for others of the same metre and rhyme."""

    def __init__(self, bank, rng):
        self.bank = bank
        self.rng = rng

    def alternatives(self, poem, slot, partners):
        bank = self.bank
        if bank.own_punct[slot.lid]:
            return []
        pool_key = (poem.theme, not poem.plan["no_ou"])
        syll = bank.syll[slot.lid]
        if partners:
            options = bank.by_rhyme[pool_key].get((syll, bank.key[slot.lid]), [])
        else:
            options = bank.by_syll[pool_key].get(syll, [])
        result = []
        for lid in options:
            if lid in poem.used or bank.own_punct[lid]:
                continue
            if slot.prefix and (bank.text[lid][:1] in "szSZ" or not bank.text[lid][:1].islower()
                                or bank.text[lid].startswith("ó,")):
                continue
            if any(not rhyme_words_differ(bank.last[lid], bank.last[p.lid]) for p in partners):
                continue
            result.append(lid)
        return result

    def random_slot(self, poem):
        stanzas = [st for _, sts in poem.parts for st in sts]
        stanza = self.rng.choice(stanzas)
        slot = self.rng.choice(stanza)
        partners = [s for s in stanza if s is not slot and s.group == slot.group
                    and slot.group != "X"]
        return slot, partners

    def swap(self, poem, slot, lid):
        """Put line lid into slot, unless that loses or brings in ő/ű."""
        old = slot.lid
        slot.lid = lid
        if not poem_ou_ok(poem, self.bank):
            slot.lid = old
            return False
        poem.used.discard(old)
        poem.used.add(lid)
        return True

    def step_length(self, poem, delta_wanted, same_length_bytes=0):
        """Swap one line.  With delta_wanted != 0 move the length toward it;
        otherwise keep the length and move the byte count by the sign given."""
        bank = self.bank
        slot, partners = self.random_slot(poem)
        cur_len = len(bank.text[slot.lid])
        best, best_score = None, None
        for lid in self.alternatives(poem, slot, partners):
            d = len(bank.text[lid]) - cur_len
            if same_length_bytes:
                if d != 0:
                    continue
                db = utf8_len(bank.text[lid]) - utf8_len(bank.text[slot.lid])
                if db * same_length_bytes <= 0:
                    continue
                score = -abs(db)
            else:
                if abs(delta_wanted - d) >= abs(delta_wanted):
                    continue
                score = abs(delta_wanted - d)
            if best_score is None or score < best_score:
                best, best_score = lid, score
        if best is None:
            return 0
        before = len(bank.text[slot.lid])
        before_bytes = utf8_len(bank.text[slot.lid])
        if not self.swap(poem, slot, best):
            return 0
        if same_length_bytes:
            return utf8_len(bank.text[best]) - before_bytes
        return len(bank.text[best]) - before


def fit_exact(tuner, composer, rng, poem, target, measure):
    """Bring measure(poem) to target by adding/removing stanzas and swapping lines."""
    for _ in range(40):
        diff = target - measure(poem)
        if abs(diff) < 60:
            break
        if diff > 0:
            composer.add_stanza(rng, poem)
        elif not composer.remove_stanza(poem):
            break
    for _ in range(3000):
        diff = target - measure(poem)
        if diff == 0:
            return
        tuner.step_length(poem, diff)
    raise RuntimeError(f"AZ {poem.az}: could not reach length {target}, at {measure(poem)}")


# --- database ---------------------------------------------------------------------------

def write_database(path, records):
    if os.path.exists(path):
        os.remove(path)
    con = sqlite3.connect(path, isolation_level=None)
    try:
        con.execute(f"PRAGMA page_size = {PAGE_SIZE}")
        con.execute("PRAGMA auto_vacuum = NONE")
        con.execute("PRAGMA journal_mode = DELETE")
        con.execute(CREATE_TABLE)
        con.execute("BEGIN")
        con.executemany('INSERT INTO "tbl_Data" (CIM, VERS, DATUM, FOTO, AZ) '
                        'VALUES (?, ?, ?, NULL, ?)', records)
        con.execute("COMMIT")
    finally:
        con.close()


def page_count_of(records):
    fd, path = tempfile.mkstemp(suffix=".db")
    os.close(fd)
    try:
        write_database(path, records)
        return os.path.getsize(path) // PAGE_SIZE
    finally:
        os.remove(path)


def patch_header(path):
    with open(path, "r+b") as f:
        for offset, value in HEADER_PATCH.items():
            f.seek(offset)
            f.write(struct.pack(">I", value))


# --- main flow --------------------------------------------------------------------------

class Anthology:
    def __init__(self, scale):
        self.scale = scale
        self.lex = load_lexicon()
        self.themes = {name: Theme(name, theme, self.lex) for name, theme in self.lex.THEMES.items()}
        self.general_titles = split_list(self.lex.GENERAL_TITLES)
        self.bank = build_bank(self.lex, self.themes)
        self.composer = Composer(self.bank, self.themes, self.lex)
        self.rng = random.Random(20240611 + scale)
        self.tuner = Tuner(self.bank, random.Random(7))
        self.poems = []

    def compose_all(self):
        rng = self.rng
        rows = plan_rows(self.scale, rng, self.lex.DEDICATIONS)
        targets = length_targets(rng, rows, self.scale)
        names = list(self.themes)
        used_titles = set()
        for row in rows:
            poem = Poem(row["az"], row)
            poem.theme = choose_theme(rng, row, names)
            theme = self.themes[poem.theme]
            poem.title = choose_title(rng, theme, self.general_titles,
                                      row["title_ou"] and not row["long_title"], used_titles)
            if row["exact"] == VERS_MIN:
                poem.title = "DAL"
            target = targets.get(row["az"], 1300 if row["long_title"] else row["exact"] or 600)
            self.composer.compose(rng, poem, target)
            self.ensure_ou(rng, poem)
            if row["mixed_case"]:
                first = body_lines(poem, self.bank)[0].strip().rstrip(".,;!")
                poem.title = first[:36].rsplit(" ", 1)[0] + "..."
            self.poems.append(poem)

    def ensure_ou(self, rng, poem):
        """A poem that should show ő/ű gets one line (same metre and rhyme)
        that has them."""
        if poem_ou_ok(poem, self.bank):
            return
        if poem.plan["no_ou"]:
            raise RuntimeError(f"AZ {poem.az} has ő/ű")
        for attempt in range(500):
            slot, partners = self.tuner.random_slot(poem)
            options = [lid for lid in self.tuner.alternatives(poem, slot, partners)
                       if self.bank.ou[lid]]
            if options and self.tuner.swap(poem, slot, rng.choice(options)):
                return
            if attempt % 50 == 49:
                self.composer.add_stanza(rng, poem)
                if poem_ou_ok(poem, self.bank):
                    return
        raise RuntimeError(f"AZ {poem.az}: no ő/ű in the text")

    def vers_len(self, poem):
        return len(render_vers(poem, self.bank))

    def tune(self):
        rng = random.Random(99)
        bank = self.bank
        special = {}
        for poem in self.poems:
            if poem.plan["long_title"]:
                self.fit_special(rng, poem, LONG_TITLE_LEN, lambda p: len(render_cim(p, bank)))
                special[poem.az] = poem
            elif poem.plan["exact"]:
                self.fit_special(rng, poem, poem.plan["exact"], self.vers_len)
                special[poem.az] = poem
        flexible = [p for p in self.poems if p.az not in special]
        for poem in flexible:
            while self.vers_len(poem) < VERS_MIN + 30:
                self.composer.add_stanza(rng, poem)
        self.tune_total(rng, flexible)
        self.tune_pages(rng, flexible)

    def fit_special(self, rng, poem, target, measure):
        """Fit one poem to an exact length; compose it anew when its lines
        leave no way to get there."""
        for _ in range(20):
            try:
                fit_exact(self.tuner, self.composer, rng, poem, target, measure)
                return
            except RuntimeError:
                poem.parts, poem.used = [], set()
                self.composer.compose(rng, poem, target)
                self.ensure_ou(rng, poem)
        raise RuntimeError(f"AZ {poem.az}: no composition reaches length {target}")

    def total_len(self):
        return sum(self.vers_len(p) for p in self.poems)

    def tune_total(self, rng, flexible):
        diff = TOTAL_VERS_CHARS - self.total_len()
        for _ in range(2000):
            if abs(diff) < 150:
                break
            poem = rng.choice(flexible)
            before = self.vers_len(poem)
            if diff > 0 and before < VERS_MAX - 1200:
                self.composer.add_stanza(rng, poem)
            elif diff < 0 and before > 700:
                self.composer.remove_stanza(poem)
            diff -= self.vers_len(poem) - before
        for _ in range(100000):
            if diff == 0:
                return
            poem = rng.choice(flexible)
            before = self.vers_len(poem)
            self.tuner.step_length(poem, diff)
            after = self.vers_len(poem)
            if not VERS_MIN < after < VERS_MAX:
                raise RuntimeError("a poem left the length range while tuning")
            diff -= after - before
        raise RuntimeError(f"total length off by {diff}")

    def tune_pages(self, rng, flexible):
        """Same-length line swaps that add or remove bytes until the file has
        exactly PAGE_COUNT pages."""
        for _ in range(400):
            pages = page_count_of(self.records())
            if pages == PAGE_COUNT:
                return
            direction = 1 if pages < PAGE_COUNT else -1
            moved = 0
            while abs(moved) < 400:
                poem = rng.choice(flexible)
                moved += self.tuner.step_length(poem, 0, same_length_bytes=direction)
        raise RuntimeError(f"page count stays at {pages}")

    def records(self):
        bank = self.bank
        return [(render_cim(p, bank), render_vers(p, bank), p.plan["date"], p.az)
                for p in self.poems]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the Lantor anthology database.")
    parser.add_argument("output", help="path of the database file to write")
    parser.add_argument("--scale", type=int, default=1,
                        help="write N times as many rows (benchmark data, never shipped)")
    args = parser.parse_args(argv)
    if args.scale < 1:
        parser.error("--scale must be at least 1")
    anthology = Anthology(args.scale)
    anthology.compose_all()
    if args.scale == 1:
        anthology.tune()
    write_database(args.output, anthology.records())
    if args.scale == 1:
        patch_header(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
