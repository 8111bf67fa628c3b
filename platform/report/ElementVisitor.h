#pragma once

namespace report {

class Label;
class Memo;
class DataText;
class DataMemo;
class Total;
class SystemValue;
class Image;
class Shape;
class Rule;
class CheckBox;
class SubReport;

// Double dispatch over the element kinds, so that the generator keeps the layout logic out of the model.
class ElementVisitor {
public:
    virtual ~ElementVisitor() = default;
    virtual void visit(Label& element) = 0;
    virtual void visit(Memo& element) = 0;
    virtual void visit(DataText& element) = 0;
    virtual void visit(DataMemo& element) = 0;
    virtual void visit(Total& element) = 0;
    virtual void visit(SystemValue& element) = 0;
    virtual void visit(Image& element) = 0;
    virtual void visit(Shape& element) = 0;
    virtual void visit(Rule& element) = 0;
    virtual void visit(CheckBox& element) = 0;
    virtual void visit(SubReport& element) = 0;
};

}  // namespace report
