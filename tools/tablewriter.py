"""Writes the economy tables through the shared table file writer, and the helpers their
generators share.

A row is a dict or a list of (column, value) pairs; the pair form may name a column twice,
as the designers' rows sometimes do (the loader keeps the later cell). A value of None is an
absent cell and is left out.
"""
import tablefile


write_table = tablefile.write_table
row_text = tablefile.row_text


class Registry(dict):
    """Table builders by table name; used as a decorator: @TABLES("Name")."""

    def __call__(self, name):
        def register(fn):
            self[name] = fn
            return fn
        return register


def items(*pairs):
    """(item id, count) pairs as reward triples of type 4."""
    return [(4, item, num) for item, num in pairs]


def f2_pairs(rewards, type_col="rewardtype", param_col="canshu"):
    """Reward triples as numbered pairs of a type column and an "id#amount" parameter."""
    pairs = []
    for n, (kind, item, num) in enumerate(rewards, start=1):
        pairs += [(f"{type_col}{n}", kind), (f"{param_col}{n}", f"{item}#{num}")]
    return pairs


def f8_members(rewards, type_col, id_col, num_col):
    """Reward triples as numbered column groups; "%" in a name stands for the member number."""
    cells = []
    for n, (kind, item, num) in enumerate(rewards, start=1):
        cells += [(type_col.replace("%", str(n)), kind), (id_col.replace("%", str(n)), item),
                  (num_col.replace("%", str(n)), num)]
    return cells
