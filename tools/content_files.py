"""Writes generated content files, or checks that those on disk are current (the generators' --check)."""
import os


def write_or_check(content_dir, texts, check):
    """texts: path under content_dir -> file text. Writes the files whose text differs (unless check) and
    returns their paths."""
    differ = []
    for rel, text in texts.items():
        path = os.path.join(content_dir, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        differ.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
    if check and differ:
        print("out of date: " + ", ".join(differ))
    return differ
